// A random-key soak: a whole program driven headless by keys drawn at random (from the keys it
// reacts to, with some noise), for as many keys as asked, with a fixed seed. At every key wait the
// program's screen invariants are checked; the work done for one key is bounded; a program that
// ends itself is started again. A broken rule reports the seed, the key number and the last keys.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.hpp"
#include "platform/file_bytes.hpp"
#include "platform/frontend.hpp"
#include "platform/headless.hpp"

namespace soak {

struct Limits {
  // Front-end calls (pictures shown, key polls, tones, delays) between two key waits.
  long calls_per_key = 20000;
  // Virtual milliseconds of delays between two key waits.
  long delay_ms_per_key = 60000;
  // Wall-clock seconds without a key wait before the soak counts the program as hung.
  int hang_seconds = 20;
};

// What a program brings to the soak.
struct Program {
  std::string_view name;
  std::function<void(platform::Console&)> run;
  // The keys the program reacts to, as key scripts of the headless front end (a script of several
  // keys, e.g. a road into a mode, is typed whole), each with a weight (how often it is drawn,
  // relative).
  std::vector<std::pair<std::string, int>> keys;
  // Files put into the scratch directory before the first start (name, bytes).
  std::vector<std::pair<std::string, std::string>> files;
  // Checks the screen at a key wait; an empty string when every rule holds, else the rule broken.
  std::function<std::string(const platform::Screen&)> check;
  // The most work one key may take.
  Limits limits = {};
};

struct Report {
  long keys = 0;           // keys typed
  long starts = 0;         // times the program was started
  long most_calls = 0;     // most front-end calls for one key
  long most_delay_ms = 0;  // most virtual delay for one key
  double slowest_key_ms = 0;
  double seconds = 0;
  std::string failure;  // empty when every rule held
  std::string files;    // the files left in the scratch directory, with their sizes
};

// Types keys random keys into the program (one in noise_one_in drawn from all possible keys).
Report run_soak(const Program& program, long keys, std::uint64_t seed, int noise_one_in = 10);

// The main of a program's soak binary: [KEYS [SEED]] on the command line; prints the report and
// returns 0 when every rule held.
int soak_main(const Program& program, int argc, char** argv);

}  // namespace soak
