// Speed of the emulator's core: a full 99-row program executed from a reset machine, and error
// control over 99 rows.
#include <benchmark/benchmark.h>

#include <iterator>

#include "vs1emu/core/engine.hpp"
#include "vs1emu/core/error_control.hpp"

namespace {

// 99 correct rows that keep every part of the unit busy: arithmetic with the flag chain, logic,
// both shifters in both directions, destination 2, data and register operands.
vs1emu::Microprogram full_program() {
  constexpr const char* kRows[] = {
      "30701xx0xxxx0000005",  // R1 := 5
      "3050201xxxxx1177777",  // R2 := -1 + R1 + 1
      "00102010xxxx0xxxxxx",  // Q := R1 + R2
      "2120301xxxxx1xxxxxx",  // R3 := R1 - R2, Y := R1
      "441030201-0-xxxxxxx",  // R3 := R2 AND R3 shifted down with Q
      "66604xx0-1-0x100001",  // R4 := D XOR Q shifted up with Q
      "5310501xxx0-xxxxxxx",  // R5 := R1 OR R5 shifted down
      "77306xx0xx-1xxxxxxx",  // R6 := NOT (0 XOR R6) shifted up
      "1550701xxxxxx052525",  // Y := (NOT D) AND R1
  };
  vs1emu::Microprogram program;
  vs1emu::clear_microprogram(program);
  for (int n = 1; n <= vs1emu::kRowCount; ++n)
    program.table.row(n) = vs1emu::row_from_text(kRows[(n - 1) % std::size(kRows)]);
  return program;
}

void BM_RunNinetyNineRows(benchmark::State& state) {
  vs1emu::Microprogram program = full_program();
  if (vs1emu::check_microprogram(program).state != vs1emu::kNoErrors) {
    state.SkipWithError("the benchmark program does not pass error control");
    return;
  }
  vs1emu::MachineState machine;
  for (auto _ : state) {
    vs1emu::run_microprogram(machine, program);
    benchmark::DoNotOptimize(machine);
  }
  state.SetItemsProcessed(state.iterations() * vs1emu::kRowCount);
}
BENCHMARK(BM_RunNinetyNineRows);

void BM_ErrorControlNinetyNineRows(benchmark::State& state) {
  vs1emu::Microprogram program = full_program();
  for (auto _ : state) {
    const vs1emu::CheckResult result = vs1emu::check_microprogram(program);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * vs1emu::kRowCount);
}
BENCHMARK(BM_ErrorControlNinetyNineRows);

}  // namespace
