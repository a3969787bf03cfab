// Key-to-screen time of the whole program, headless: from the moment the program gets a key to
// the moment it shows the new picture and waits for the next one. The key waits are the
// benchmark's iterations: the keys of a setup road first (not timed), then the measured keys in
// a cycle that leaves the program where it was.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.hpp"
#include "platform/cp866.hpp"
#include "platform/headless.hpp"
#include "vs1emu/screens/shell.hpp"

namespace {

struct Done {};

class KeyLoop final : public platform::Frontend {
 public:
  KeyLoop(benchmark::State& state, std::string_view setup, std::string_view cycle)
      : state_(state), cycle_(platform::parse_keys(cycle)) {
    for (const platform::KeyCode& k : platform::parse_keys(setup)) setup_.push_back(k);
  }

  // As much as any front end does with a picture: compare it with the last one and keep it.
  // What changed is counted as the UTF-8 bytes of the changed cells' characters, the least a
  // terminal must be sent for it.
  void show(const platform::ScreenView& view) override {
    for (std::size_t i = 0; i < picture_.size(); i += 2) {
      if (view.cells[i] == picture_[i] && view.cells[i + 1] == picture_[i + 1]) continue;
      std::string glyph;
      platform::append_utf8(glyph, platform::cp866_glyph(view.cells[i]));
      if (counting_) changed_bytes_ += static_cast<long>(glyph.size());
    }
    std::copy(view.cells, view.cells + platform::kPageBytes, picture_.begin());
  }
  long changed_bytes() const { return changed_bytes_; }
  platform::KeyCode next_key() override {
    if (!setup_.empty()) {
      const platform::KeyCode k = setup_.front();
      setup_.pop_front();
      return k;
    }
    counting_ = true;
    if (!state_.KeepRunning()) throw Done{};
    return cycle_[next_++ % cycle_.size()];
  }
  bool key_waiting() override { return true; }
  void tone(int) override {}
  void sleep_ms(int) override {}
  int run_shell() override { return 0; }
  [[noreturn]] void end_program(int) override { throw Done{}; }

 private:
  benchmark::State& state_;
  std::deque<platform::KeyCode> setup_;
  std::vector<platform::KeyCode> cycle_;
  std::size_t next_ = 0;
  std::array<platform::Byte, platform::kPageBytes> picture_{};
  bool counting_ = false;
  long changed_bytes_ = 0;
};

// Keys of the cycle, timed one by one, after the setup road.
void BM_Keys(benchmark::State& state, std::string_view setup, std::string_view cycle) {
  KeyLoop frontend(state, setup, cycle);
  platform::Console console(frontend);
  try {
    vs1emu::run_vs1emu(console);
  } catch (const Done&) {
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["changed_bytes"] = benchmark::Counter(
      static_cast<double>(frontend.changed_bytes()), benchmark::Counter::kAvgIterations);
}

constexpr std::string_view kIntoTheEditor = "<Right><Enter><Enter>";  // "Создание"

BENCHMARK_CAPTURE(BM_Keys, EditorCursorKey, kIntoTheEditor, "<Right><Down><Left><Up>");
BENCHMARK_CAPTURE(BM_Keys, EditorPageKey, kIntoTheEditor, "<PgDn><PgUp>");
// Seven characters into the fields of row 1, Home back to its start, seven others over them.
BENCHMARK_CAPTURE(BM_Keys, EditorTypedCharacter, kIntoTheEditor, "3070102<Home>4161213<Home>");
// The error control window opened by F4 and closed by a key.
BENCHMARK_CAPTURE(BM_Keys, WindowOpenOrClose, kIntoTheEditor, "<F4><Enter>");
// The help menu pulled down from the main bar and left by its "Выход".
BENCHMARK_CAPTURE(BM_Keys, MenuOpenOrClose, "", "<Enter><Up><Enter>");

}  // namespace
