// Speed of partimop's picture and best answer at their largest sizes: the exact search over 20
// micro-operations (random conflicts of several densities), the lower bound of 99, and the DOT
// and SVG of 99 micro-operations.
#include <benchmark/benchmark.h>

#include <random>

#include "partimop/core/best_widths.hpp"
#include "partimop/core/pictures.hpp"
#include "partimop/tests/partitioned.hpp"
#include "pictures/graphviz.hpp"

namespace {

using partimop::testing::Partitioned;

// n micro-operations, each pair in conflict with the given chance (a fixed seed), partitioned.
Partitioned random_conflicts(int n, double density) {
  partimop::ArrayM m;
  m.set_n(n);
  std::mt19937 random(20261221);
  std::uniform_real_distribution<double> chance(0, 1);
  for (int i = 2; i <= n; ++i) {
    int column = 0;
    for (int j = 1; j < i; ++j)
      if (chance(random) < density) m.at(i, ++column) = static_cast<std::int16_t>(j);
  }
  return partimop::testing::partitioned(m);
}

void best_of(benchmark::State& state, int n, double density) {
  const Partitioned p = random_conflicts(n, density);
  const int method = partimop::total_width(p.subsets);
  for (auto _ : state) benchmark::DoNotOptimize(partimop::best_widths(n, p.conflicts, method));
}

void BM_BestWidthsOfTwentySparse(benchmark::State& state) {
  best_of(state, partimop::kExactWidthOperations, 0.2);
}
BENCHMARK(BM_BestWidthsOfTwentySparse)->Unit(benchmark::kMillisecond);

void BM_BestWidthsOfTwentyHalf(benchmark::State& state) {
  best_of(state, partimop::kExactWidthOperations, 0.5);
}
BENCHMARK(BM_BestWidthsOfTwentyHalf)->Unit(benchmark::kMillisecond);

void BM_BestWidthsOfTwentyDense(benchmark::State& state) {
  best_of(state, partimop::kExactWidthOperations, 0.8);
}
BENCHMARK(BM_BestWidthsOfTwentyDense)->Unit(benchmark::kMillisecond);

void BM_WidthBoundOfNinetyNine(benchmark::State& state) {
  best_of(state, partimop::kMaxOperations, 0.5);
}
BENCHMARK(BM_WidthBoundOfNinetyNine)->Unit(benchmark::kMillisecond);

void BM_PartitionDotAndSvgOfNinetyNine(benchmark::State& state) {
  const Partitioned p = random_conflicts(partimop::kMaxOperations, 0.05);
  for (auto _ : state)
    benchmark::DoNotOptimize(pictures::render_svg(
        partimop::partition_dot(partimop::kMaxOperations, p.conflicts, p.subsets)));
}
BENCHMARK(BM_PartitionDotAndSvgOfNinetyNine)->Unit(benchmark::kMillisecond);

}  // namespace
