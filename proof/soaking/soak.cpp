/*
 * Runs a program against a simulated front end that invents its keys, and turns whatever goes
 * wrong into a report. The program calls the front end through a Console; each key wait closes the
 * account of the previous key, checks the last picture shown and then draws the next key from a
 * seeded generator. The front end stops the program by throwing, and run_soak decides by the
 * exception type whether to start it again or finish. A second thread watches the key count, the
 * one value the two threads share while the program runs, and aborts the process when it stands
 * still too long.
 */
#include "proof/soaking/soak.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace soak {
namespace {

using platform::KeyCode;

// These three unwind the program from inside a front-end call. They do not derive from
// std::exception, so a handler for that type in the program does not swallow them.
struct SoakDone {};
struct ProgramEnded {};
struct RuleBroken {
  std::string what;
};

struct ScanName {
  platform::Byte scan;
  std::string_view name;
};
constexpr std::array<ScanName, 21> kScanNames = {{
    {59, "F1"},   {60, "F2"},   {61, "F3"},   {62, "F4"},    {63, "F5"},      {64, "F6"},
    {65, "F7"},   {66, "F8"},   {67, "F9"},   {68, "F10"},   {113, "AltF10"}, {71, "Home"},
    {72, "Up"},   {73, "PgUp"}, {75, "Left"}, {77, "Right"}, {79, "End"},     {80, "Down"},
    {81, "PgDn"}, {82, "Ins"},  {83, "Del"},
}};

// Only visible ASCII stands as itself; a space prints as <32> and Enter as <13>, so that the key
// history stays readable on one line.
std::string key_text(KeyCode k) {
  char buffer[16];
  if (k.ch == 0) {
    for (const ScanName& s : kScanNames)
      if (s.scan == k.scan) return "<" + std::string(s.name) + ">";
    std::snprintf(buffer, sizeof buffer, "<scan %u>", k.scan);
  } else if (k.ch >= 0x21 && k.ch < 0x7f) {
    return std::string(1, static_cast<char>(k.ch));
  } else {
    std::snprintf(buffer, sizeof buffer, "<%u>", k.ch);
  }
  return buffer;
}

// Keys on demand from the random source, the checks at every key wait and the work account of
// every key.
class SoakFrontend final : public platform::Frontend {
 public:
  // Keeps a reference to the program, which must outlive the front end. The program needs at least
  // one key script, none of them empty, and noise_one_in must be at least 1.
  SoakFrontend(const Program& program, long keys, std::uint64_t seed, const Limits& limits,
               int noise_one_in)
      : program_(program),
        budget_(keys),
        limits_(limits),
        noise_one_in_(noise_one_in),
        random_(seed),
        weights_(weights(program)) {
    // Same order as the weights, so an index drawn from weights_ also selects the script.
    for (const auto& [script, weight] : program.keys)
      scripts_.push_back(platform::parse_keys(script));
  }

  // Copies the picture, because it is checked only at the next key wait. Several pictures between
  // two waits leave just the last one to check.
  void show(const platform::ScreenView& view) override {
    std::copy(view.cells, view.cells + platform::kPageBytes, shown_.cells.begin());
    shown_.cursor_column = view.cursor_column;
    shown_.cursor_row = view.cursor_row;
    shown_.cursor_visible = view.cursor_visible;
    count_call();
  }

  KeyCode next_key() override {
    report_.most_calls = std::max(report_.most_calls, calls_);
    report_.most_delay_ms = std::max(report_.most_delay_ms, delay_ms_);
    const auto now = std::chrono::steady_clock::now();
    // Before the first key there is no key_time_ to measure from.
    if (report_.keys > 0) {
      const double ms = std::chrono::duration<double, std::milli>(now - key_time_).count();
      report_.slowest_key_ms = std::max(report_.slowest_key_ms, ms);
    }
    if (std::string broken = program_.check(shown_); !broken.empty())
      throw RuleBroken{broken + "\n" + shown_.dump()};
    // Tested after the screen check, so the result of the last key is checked too before the soak
    // ends.
    if (report_.keys == budget_) throw SoakDone{};
    // The accounts restart only here, so the work of ending and restarting the program counts
    // towards the key that caused it.
    calls_ = 0;
    delay_ms_ = 0;
    // Read again so that the time spent checking the screen is not charged to the program.
    key_time_ = std::chrono::steady_clock::now();
    const KeyCode k = draw();
    history_.push_back(k);
    if (history_.size() > 40) history_.pop_front();
    ++report_.keys;
    // Relaxed order is enough: the watchdog only looks whether the number changes and reads no
    // other data through it.
    progress.store(report_.keys, std::memory_order_relaxed);
    return k;
  }

  // A typist ahead of the program as often as not.
  bool key_waiting() override {
    count_call();
    // Answers alternate, so a loop that polls until a key is there, or until none is, ends by its
    // second poll.
    waiting_ = !waiting_;
    return waiting_;
  }
  void tone(int) override { count_call(); }
  void sleep_ms(int ms) override {
    // A negative delay counts as 0, so the virtual clock never runs backwards. A total exactly at
    // the limit still passes.
    delay_ms_ += std::max(ms, 0);
    clock_ms_ += std::max(ms, 0);
    count_call();
    if (delay_ms_ > limits_.delay_ms_per_key)
      throw RuleBroken{"more than " + std::to_string(limits_.delay_ms_per_key) +
                       " ms of delays for one key"};
  }
  // Virtual time: it passes only in delays.
  long long clock_ms() const override { return clock_ms_; }
  int run_shell() override {
    count_call();
    return 0;
  }
  // Must not return to the program, so it throws; run_soak catches this and starts the program
  // again.
  [[noreturn]] void end_program(int) override { throw ProgramEnded{}; }

  std::string last_keys() const {
    std::string text;
    for (KeyCode k : history_) text += key_text(k);
    return text;
  }
  Report& report() { return report_; }
  std::atomic<long> progress{0};

 private:
  static std::discrete_distribution<std::size_t> weights(const Program& program) {
    std::vector<double> w;
    for (const auto& [key, weight] : program.keys) w.push_back(weight);
    return std::discrete_distribution<std::size_t>(w.begin(), w.end());
  }

  // A script under way is finished before anything else is drawn, so noise falls between scripts
  // and not inside one.
  KeyCode draw() {
    if (!pending_.empty()) {
      const KeyCode k = pending_.front();
      pending_.pop_front();
      return k;
    }
    if (std::uniform_int_distribution<int>(1, noise_one_in_)(random_) == 1) {
      // Values 1 to 255 become characters and those above 256 scan codes: 65 types A, 315 gives
      // scan code 59, which is F1.
      const int any = std::uniform_int_distribution<int>(1, 511)(random_);
      return any < 256 ? KeyCode{static_cast<platform::Byte>(any), 0}
                       : KeyCode{0, static_cast<platform::Byte>(any - 256)};
    }
    const std::vector<KeyCode>& script = scripts_[weights_(random_)];
    // The first key is returned now and the rest queued; a script of one key leaves the queue
    // empty.
    pending_.assign(script.begin() + 1, script.end());
    return script.front();
  }

  void count_call() {
    // Bounds a program that keeps calling the front end without waiting for a key. A loop that
    // makes no calls is left to the watchdog.
    if (++calls_ > limits_.calls_per_key)
      throw RuleBroken{"more than " + std::to_string(limits_.calls_per_key) +
                       " front-end calls for one key"};
  }

  const Program& program_;
  long budget_;
  Limits limits_;
  int noise_one_in_;
  std::mt19937_64 random_;
  std::discrete_distribution<std::size_t> weights_;
  std::vector<std::vector<KeyCode>> scripts_;
  std::deque<KeyCode> pending_;  // the rest of a script being typed
  platform::Screen shown_{};
  long calls_ = 0;
  long delay_ms_ = 0;
  long long clock_ms_ = 0;
  bool waiting_ = false;
  std::chrono::steady_clock::time_point key_time_{};
  std::deque<KeyCode> history_;
  Report report_;
};

// Aborts with what is known when no key wait comes for too long.
class Watchdog {
 public:
  Watchdog(const SoakFrontend& frontend, const Program& program, std::uint64_t seed, int seconds)
      : thread_([this, &frontend, &program, seed, seconds] {
          // No key count is negative, so the first look always starts the timer afresh.
          long last = -1;
          auto since = std::chrono::steady_clock::now();
          while (!done_.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const long now = frontend.progress.load(std::memory_order_relaxed);
            if (now != last) {
              last = now;
              since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(seconds)) {
              std::fprintf(stderr, "%s: hung after key %ld (seed %llu): no key wait for %d s\n",
                           std::string(program.name).c_str(), now,
                           static_cast<unsigned long long>(seed), seconds);
              // The stuck program cannot be unwound from this thread, so the whole process ends
              // and no Report is returned.
              std::abort();
            }
          }
        }) {}
  // The thread sleeps 100 ms between looks, so the join may wait about that long.
  ~Watchdog() {
    done_.store(true);
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  // Declared before thread_, so that it is initialized before the thread starts reading it.
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace

// One scratch directory and one front end serve every start: the files are written once, and the
// random sequence, virtual clock and key count run on across restarts. Equal seeds therefore draw
// equal keys as long as the other arguments are the same.
Report run_soak(const Program& program, long keys, std::uint64_t seed, int noise_one_in) {
  const Limits& limits = program.limits;
  const platform::ScratchDirectory directory;
  for (const auto& [name, bytes] : program.files) directory.write(name, bytes);
  SoakFrontend frontend(program, keys, seed, limits, noise_one_in);
  // Declared after the front end, so it is destroyed first and its thread has stopped before the
  // front end goes.
  const Watchdog watchdog(frontend, program, seed, limits.hang_seconds);
  Report& report = frontend.report();
  const auto start = std::chrono::steady_clock::now();
  for (bool going = true; going;) {
    // Each start gets a fresh console, so no console state carries over from the run before.
    platform::Console console(frontend);
    ++report.starts;
    try {
      // A plain return is treated like ProgramEnded: the loop goes round again. A program that
      // keeps ending without a key wait leaves the count unchanged until the watchdog aborts.
      program.run(console);
    } catch (const ProgramEnded&) {
    } catch (const SoakDone&) {
      going = false;
    } catch (const RuleBroken& broken) {
      report.failure = broken.what;
      going = false;
    } catch (const std::exception& e) {
      report.failure = std::string("the program threw: ") + e.what();
      going = false;
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
    if (entry.is_regular_file())
      report.files += " " + entry.path().filename().string() + " " +
                      std::to_string(entry.file_size()) + " bytes;";
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Added last, when the key count and history are final; the seed and key number are what a
  // repeat run needs.
  if (!report.failure.empty())
    report.failure = "at key " + std::to_string(report.keys) + " (seed " + std::to_string(seed) +
                     "), after the keys " + frontend.last_keys() + ":\n" + report.failure;
  return report;
}

// Without arguments it types a million keys with seed 1; the noise rate stays at the default of
// run_soak.
int soak_main(const Program& program, int argc, char** argv) {
  const long keys = argc > 1 ? std::atol(argv[1]) : 1000000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const Report r = run_soak(program, keys, seed);
  std::printf(
      "%s: %ld keys, seed %llu, %ld starts, %.1f s; for one key at most %ld front-end calls, "
      "%ld ms of delays, %.2f ms of time\n",
      std::string(program.name).c_str(), r.keys, static_cast<unsigned long long>(seed), r.starts,
      r.seconds, r.most_calls, r.most_delay_ms, r.slowest_key_ms);
  std::printf("files left:%s\n", r.files.c_str());
  if (!r.failure.empty()) {
    std::printf("FAILED %s\n", r.failure.c_str());
    return 1;
  }
  std::printf("every rule held\n");
  return 0;
}

}  // namespace soak
