// Speed of the sequencer core: a run of 176 steps over 99 rows (validation included), the same
// 176 steps through a minimal loop over the rows decoded once into numbers (the reference: what
// following the next addresses costs without the texts of the table and the stack), and the
// validation of 99 rows alone.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include "vu4emu/bench/loop_table.hpp"
#include "vu4emu/core/engine.hpp"
#include "vu4emu/core/validation.hpp"

namespace {

using vu4emu::bench::loop_table;

void BM_RunToTheStepLimit(benchmark::State& state) {
  const vu4emu::SequencerTable table = loop_table();
  vu4emu::NextAddressTrace trace;
  if (vu4emu::run_sequencer(table, trace).filled != vu4emu::kStepLimit) {
    state.SkipWithError("the benchmark table does not run to the step limit");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(vu4emu::run_sequencer(table, trace).filled);
  state.SetItemsProcessed(state.iterations() * vu4emu::kStepLimit);
}
BENCHMARK(BM_RunToTheStepLimit);

// --- the reference: rows decoded once into numbers, run by a loop of one switch --------------

constexpr int kAddresses = 4096;  // 0000 … 7777
constexpr int kCont = 14, kCjp = 3;

struct DecodedRow {
  int address = 0;
  int code = kCont;
  int p = 0;          // the branch address
  bool pass = false;  // the condition, fixed by the row's CCE, COM, X and LC
};

struct DecodedTable {
  std::array<DecodedRow, 99> rows{};
  std::array<int, kAddresses> row_at{};  // the index of the first row at an address, else -1
};

int octal(const std::string& text) {
  int value = 0;
  for (char c : text) value = value * 8 + (c >= '0' && c <= '7' ? c - '0' : 0);
  return value;
}

DecodedTable decode(const vu4emu::SequencerTable& table) {
  DecodedTable d;
  d.row_at.fill(-1);
  for (int n = 1; n <= 99; ++n) {
    const vu4emu::SequencerRow& r = table.row(n);
    DecodedRow& row = d.rows[static_cast<std::size_t>(n - 1)];
    row.address = octal(r.Adr);
    row.code = std::stoi(r.Inst);
    row.p = octal(r.P);
    row.pass = vu4emu::evaluate_condition(r.CCE, r.COM, r.X, r.LC).alfa == 1;
    if (d.row_at[static_cast<std::size_t>(row.address)] < 0)
      d.row_at[static_cast<std::size_t>(row.address)] = n - 1;
  }
  return d;
}

// The next addresses of the steps from row 1 on; the number of steps.
int run_decoded(const DecodedTable& d, std::array<int, vu4emu::kStepLimit + 1>& trace) {
  int row = 0;
  for (int k = 1;; ++k) {
    const DecodedRow& r = d.rows[static_cast<std::size_t>(row)];
    const int upc = r.address + 1;
    const int y = r.code == kCjp && r.pass ? r.p : upc;
    trace[static_cast<std::size_t>(k)] = y;
    if (k == vu4emu::kStepLimit) return k;
    row = d.row_at[static_cast<std::size_t>(y & (kAddresses - 1))];
    if (row < 0) return k;
  }
}

std::string octal_text(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", value);
  return text;
}

void BM_PredecodedStepLimit(benchmark::State& state) {
  const vu4emu::SequencerTable table = loop_table();
  const DecodedTable decoded = decode(table);
  // The reference must follow the addresses the engine follows.
  vu4emu::NextAddressTrace trace;
  const int filled = vu4emu::run_sequencer(table, trace).filled;
  std::array<int, vu4emu::kStepLimit + 1> steps{};
  if (run_decoded(decoded, steps) != filled) {
    state.SkipWithError("the reference loop runs another number of steps than the engine");
    return;
  }
  for (int k = 1; k <= filled; ++k)
    if (octal_text(steps[static_cast<std::size_t>(k)]) != trace.entry(k)) {
      state.SkipWithError("the reference loop disagrees with the engine");
      return;
    }
  for (auto _ : state) {
    benchmark::DoNotOptimize(run_decoded(decoded, steps));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * vu4emu::kStepLimit);
}
BENCHMARK(BM_PredecodedStepLimit);

void BM_Validate99Rows(benchmark::State& state) {
  const vu4emu::SequencerTable table = loop_table();
  for (auto _ : state) benchmark::DoNotOptimize(vu4emu::validate_table(table).count);
}
BENCHMARK(BM_Validate99Rows);

}  // namespace
