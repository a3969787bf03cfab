// Speed of the console operations every screen leans on: text output with wrapping and scrolling,
// window clears and whole-page copies.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/console.hpp"
#include "platform/headless.hpp"

namespace {

void BM_WriteScrollingText(benchmark::State& state) {
  platform::Headless frontend;
  platform::Console console(frontend);
  // The window is 78 columns by 21 rows: a line of 70 characters never wraps, and from the 21st
  // line on each line feed scrolls.
  console.set_window(2, 3, 79, 23);
  const std::string line(70, 'x');
  for (auto _ : state) {
    console.write_line(line);
    // Makes the screen memory count as used, so that the compiler does not drop the work being
    // measured.
    benchmark::DoNotOptimize(console.video_memory().data());
  }
}
BENCHMARK(BM_WriteScrollingText);

void BM_ClearWindow(benchmark::State& state) {
  platform::Headless frontend;
  platform::Console console(frontend);
  for (auto _ : state) {
    console.clear_window();
    benchmark::DoNotOptimize(console.video_memory().data());
  }
}
BENCHMARK(BM_ClearWindow);

void BM_CopyPage(benchmark::State& state) {
  platform::Headless frontend;
  platform::Console console(frontend);
  for (auto _ : state) {
    auto from = console.page(0);
    // Copies the 4000 visible bytes; the 96 spare bytes up to the next page are not touched.
    std::copy(from.begin(), from.end(), console.page(1).begin());
    benchmark::DoNotOptimize(console.video_memory().data());
  }
}
BENCHMARK(BM_CopyPage);

}  // namespace
