// Speed of vu4emu's picture at its largest size: the control flow of 99 rows with the path of a
// run of 176 steps, as DOT and as SVG.
#include <benchmark/benchmark.h>

#include "pictures/graphviz.hpp"
#include "vu4emu/core/engine.hpp"
#include "vu4emu/core/pictures.hpp"

namespace vu4emu {
namespace {

// 99 rows at 0000 … 0142: CJP to the row after the next while LC1 is 1, else on; the last row
// jumps back to 0000. The run goes round until the 176-step limit.
SequencerTable ninety_nine_rows() {
  SequencerTable table;
  clear_table(table);
  for (int r = 1; r <= kEditableRows; ++r) {
    SequencerRow& row = table.row(r);
    const auto octal = [](int v) {
      std::string text(4, '0');
      for (int i = 3; i >= 0; --i, v /= 8)
        text[static_cast<std::size_t>(i)] = static_cast<char>('0' + v % 8);
      return text;
    };
    row.N = (r < 10 ? "0" : "") + std::to_string(r);
    row.Adr = octal(r - 1);
    row.Mnem = "CJP.";
    row.Inst = "03";
    row.P = octal(r == kEditableRows ? 0 : std::min(r + 1, kEditableRows - 1));
    row.X = "1";
    row.CCE = "0";
    row.COM = "1";
    row.RLD = "1";
    row.CI = "1";
    row.M = row.V = "xxxx";
    row.LC = r % 3 == 0 ? "100000" : "000000";
    row.OE = "0";
  }
  return table;
}

void BM_ControlFlowDotAndSvgOfNinetyNineRows(benchmark::State& state) {
  const SequencerTable table = ninety_nine_rows();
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
