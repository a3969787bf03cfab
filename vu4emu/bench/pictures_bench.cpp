// Speed of vu4emu's picture at its largest size: the control flow of 99 rows with the path of a
// run of 176 steps, as DOT and as SVG.
#include <benchmark/benchmark.h>

#include "pictures/graphviz.hpp"
#include "vu4emu/bench/loop_table.hpp"
#include "vu4emu/core/engine.hpp"
#include "vu4emu/core/pictures.hpp"

namespace vu4emu {
namespace {

void BM_ControlFlowDotAndSvgOfNinetyNineRows(benchmark::State& state) {
  const SequencerTable table = bench::loop_table();
  NextAddressTrace trace;
  const RunResult result = run_sequencer(table, trace);
  const std::vector<int> path = run_path(table, kEditableRows, trace, result.filled);
  for (auto _ : state)
    benchmark::DoNotOptimize(pictures::render_svg(
        control_flow_dot(table, kEditableRows, path, result.filled < kStepLimit)));
  state.counters["steps"] = result.filled;
}
BENCHMARK(BM_ControlFlowDotAndSvgOfNinetyNineRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vu4emu
