// Speed of the structural table and the encoding at their limits: a scheme whose walks fill all
// 250 rows, and 99 states in a chain.
#include <benchmark/benchmark.h>

#include "tabsynt/core/state_encoding.hpp"
#include "tabsynt/core/transition_table.hpp"

namespace tabsynt {
namespace {

// 1 → 2 → 3; 3 tests x1: 0 → 5, 1 → 4; 4 tests x2: 0 → 5, 1 → 3; 5 ends; 6 and 7 lead to 3.
SynthState looping_scheme() {
  SynthState s;
  const Value m[7][3] = {{1, 0, 2}, {2, 0, 3}, {3, 5, 4}, {4, 5, 3},
                         {5, 0, 1}, {6, 0, 3}, {7, 0, 3}};
  for (int v = 1; v <= 7; ++v) s.m_rows[v] = {0, m[v - 1][0], m[v - 1][1], m[v - 1][2]};
  s.vertex_count = 7;
  s.condition_of[3] = 1;
  s.condition_of[4] = 2;
  s.condition_count = 2;
  return s;
}

void BM_MooreTableOf250Rows(benchmark::State& state) {
  const SynthState scheme = looping_scheme();
  for (auto _ : state) {
    SynthState s = scheme;
    benchmark::DoNotOptimize(compute_structural_table(s, AutomatonKind::moore));
  }
}
BENCHMARK(BM_MooreTableOf250Rows);

void BM_EncodeNinetyNineStates(benchmark::State& state) {
  SynthState chain;
  for (int v = 1; v <= 98; ++v) chain.matrix_rows[v] = {0, Value(v), Value(v + 1)};
  chain.transition_count = 98;
  chain.state_count = 99;
  for (auto _ : state) {
    SynthState s = chain;
    benchmark::DoNotOptimize(encode_states(s));
  }
}
BENCHMARK(BM_EncodeNinetyNineStates);

}  // namespace
}  // namespace tabsynt
