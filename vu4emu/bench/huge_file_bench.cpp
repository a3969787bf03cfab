// What a file of 2 GiB without a line break costs: vu4emu --trace refusing it as mpr.vu4, and the
// help viewer showing its pages as help.vu4 and leaving on Esc. Both read only as far as a table
// or the viewer's pages reach.
#include <benchmark/benchmark.h>

#include "platform/headless.hpp"
#include "vu4emu/batch/batch.hpp"
#include "vu4emu/screens/help.hpp"
#include "vu4emu/screens/state.hpp"

namespace {

void BM_TraceRefusesAHugeFile(benchmark::State& state) {
  const platform::ScratchDirectory folder;
  folder.write_huge("mpr.vu4", "", platform::kHugeFileSize);
  const char* const argv[] = {"vu4emu", "--trace", "mpr.vu4"};
  for (auto _ : state) {
    if (vu4emu::run_batch(3, argv) != 1) {
      state.SkipWithError("the file was not refused");
      return;
    }
  }
}
BENCHMARK(BM_TraceRefusesAHugeFile)->Unit(benchmark::kMillisecond);

void BM_HelpShowsAHugeFile(benchmark::State& state) {
  platform::HeadlessMachine machine;
  machine.directory.write_huge("help.vu4", "", platform::kHugeFileSize);
  vu4emu::Vu4State vu4;
  for (auto _ : state) {
    machine.frontend.type("<Esc>");
    machine.run([&](platform::Console& console) { vu4emu::show_help(console, vu4); });
    if (machine.frontend.keys_left() != 0) {
      state.SkipWithError("the viewer did not take the key");
      return;
    }
  }
}
BENCHMARK(BM_HelpShowsAHugeFile)->Unit(benchmark::kMillisecond);

}  // namespace
