// Speed of tabsynt's pictures and best answer at their largest sizes: the exact search over 8
// states (every pair joined, and a random half of the pairs), the bound for 99, and the DOT and
// SVG of a scheme of 99 vertices and of an automaton of 250 transitions.
#include <benchmark/benchmark.h>

#include <random>

#include "pictures/graphviz.hpp"
#include "tabsynt/core/best_encoding.hpp"
#include "tabsynt/core/pictures.hpp"
#include "tabsynt/core/state_encoding.hpp"

namespace tabsynt {
namespace {

// The typed matrix of the pairs a < b of states 1 … n, each with the given chance (a fixed seed),
// encoded.
SynthState random_pairs(int n, double density) {
  SynthState s;
  std::mt19937 random(20261221);
  std::uniform_real_distribution<double> chance(0, 1);
  int r = 0;
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n && r < kMaxTransitions; ++b)
      if (chance(random) < density) s.matrix_rows[++r] = {0, Value(a), Value(b)};
  s.transition_count = static_cast<Value>(r);
  s.state_count = static_cast<Value>(n);
  encode_states(s);
  return s;
}

void best_of(benchmark::State& state, int n, double density) {
  const SynthState s = random_pairs(n, density);
  for (auto _ : state) benchmark::DoNotOptimize(best_encoding(s));
}

void BM_BestEncodingOfEightStatesAllPairs(benchmark::State& state) {
  best_of(state, kExactEncodingStates, 1.0);
}
BENCHMARK(BM_BestEncodingOfEightStatesAllPairs)->Unit(benchmark::kMillisecond);

void BM_BestEncodingOfEightStatesHalfThePairs(benchmark::State& state) {
  best_of(state, kExactEncodingStates, 0.5);
}
BENCHMARK(BM_BestEncodingOfEightStatesHalfThePairs)->Unit(benchmark::kMillisecond);

void BM_EncodingBoundOfNinetyNineStates(benchmark::State& state) {
  best_of(state, 99, 0.05);
}
BENCHMARK(BM_EncodingBoundOfNinetyNineStates)->Unit(benchmark::kMillisecond);

// 99 vertices: operator vertices and conditional ones in turn, each leading two ahead.
void BM_SchemeDotAndSvgOfNinetyNine(benchmark::State& state) {
  SynthState s;
  s.vertex_count = kMaxVertices;
  for (int v = 1; v <= kMaxVertices; ++v) {
    const Value next = static_cast<Value>(v < kMaxVertices ? v + 1 : 1);
    const Value skip = static_cast<Value>(v + 2 <= kMaxVertices ? v + 2 : 1);
    s.m_rows[static_cast<std::size_t>(v)] = {0, Value(v), Value(v % 2 == 0 ? skip : 0), next};
    if (v % 2 == 0) s.condition_of[static_cast<std::size_t>(v)] = static_cast<Value>(v / 2);
  }
  for (auto _ : state) benchmark::DoNotOptimize(pictures::render_svg(scheme_dot(s)));
}
BENCHMARK(BM_SchemeDotAndSvgOfNinetyNine)->Unit(benchmark::kMillisecond);

void BM_AutomatonDotAndSvgOf250Transitions(benchmark::State& state) {
  const SynthState s = random_pairs(40, 0.35);
  for (auto _ : state) benchmark::DoNotOptimize(pictures::render_svg(automaton_dot(s, true)));
}
BENCHMARK(BM_AutomatonDotAndSvgOf250Transitions)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabsynt
