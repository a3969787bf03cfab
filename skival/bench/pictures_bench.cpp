// Speed of skival's pictures and best answers at their largest sizes: the exact search over 16
// vertices (dense random weights, in several formats), METIS's partition of 99 vertices, and the
// DOT and SVG of 99 vertices.
#include <benchmark/benchmark.h>

#include <random>

#include "pictures/graphviz.hpp"
#include "skival/core/best_cut.hpp"
#include "skival/core/cut.hpp"
#include "skival/core/metis_reference.hpp"
#include "skival/core/pictures.hpp"

namespace {

// n vertices, each pair joined with the given chance by a weight 1 … 9 (a fixed seed).
skival::CutState random_graph(int n, double density, const std::vector<int>& sizes) {
  skival::CutState s;
  s.graph_size = n;
  std::mt19937 random(20261221);
  std::uniform_real_distribution<double> chance(0, 1);
  std::uniform_int_distribution<int> weight(1, 9);
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (chance(random) < density) s.adjacency[i][j] = s.adjacency[j][i] = weight(random);
  for (const int size : sizes) s.piece_sizes[++s.piece_count] = size;
  skival::run_cut(s);
  return s;
}

void best_cut_of(benchmark::State& state, const std::vector<int>& sizes) {
  const skival::CutState s = random_graph(skival::kExactCutVertices, 0.5, sizes);
  for (auto _ : state) benchmark::DoNotOptimize(skival::best_cut(s));
}

void BM_BestCutOfSixteenInFourOfFour(benchmark::State& state) {
  best_cut_of(state, {4, 4, 4, 4});
}
BENCHMARK(BM_BestCutOfSixteenInFourOfFour)->Unit(benchmark::kMillisecond);

void BM_BestCutOfSixteenInEightOfTwo(benchmark::State& state) {
  best_cut_of(state, {2, 2, 2, 2, 2, 2, 2, 2});
}
BENCHMARK(BM_BestCutOfSixteenInEightOfTwo)->Unit(benchmark::kMillisecond);

void BM_BestCutOfSixteenInFiveSizes(benchmark::State& state) {
  best_cut_of(state, {1, 2, 3, 4, 6});
}
BENCHMARK(BM_BestCutOfSixteenInFiveSizes)->Unit(benchmark::kMillisecond);

void BM_BestCutOfSixteenInTwoOfEight(benchmark::State& state) {
  best_cut_of(state, {8, 8});
}
BENCHMARK(BM_BestCutOfSixteenInTwoOfEight)->Unit(benchmark::kMillisecond);

void BM_MetisCutOfNinetyNine(benchmark::State& state) {
  const skival::CutState s = random_graph(99, 0.1, {33, 33, 33});
  for (auto _ : state) benchmark::DoNotOptimize(skival::metis_cut(s));
}
BENCHMARK(BM_MetisCutOfNinetyNine)->Unit(benchmark::kMillisecond);

void BM_CutDotAndSvgOfNinetyNine(benchmark::State& state) {
  const skival::CutState s = random_graph(99, 0.05, {33, 33, 33});
  for (auto _ : state) benchmark::DoNotOptimize(pictures::render_svg(skival::cut_dot(s)));
}
BENCHMARK(BM_CutDotAndSvgOfNinetyNine)->Unit(benchmark::kMillisecond);

}  // namespace
