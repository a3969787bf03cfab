// Speed of the cut: the largest graph, 99 vertices, dense and sparse, cut into pieces of 1 and of
// 33 vertices, with and without forbidden vertices; and the printed report's lines.
#include <benchmark/benchmark.h>

#include "skival/core/cut.hpp"
#include "skival/core/report.hpp"

namespace {

// 99 vertices; vertex i joined to j when (i * j) % modulus is small, weights 1-9.
skival::CutState large_graph(int modulus, int piece_size, int forbidden) {
  skival::CutState s;
  s.graph_size = skival::kMaxVertices;
  for (int i = 1; i <= s.graph_size; ++i)
    for (int j = i + 1; j <= s.graph_size; ++j)
      if ((i * j) % modulus < 2) s.adjacency[i][j] = s.adjacency[j][i] = 1 + (i + j) % 9;
  for (int left = s.graph_size; left > 0; left -= piece_size)
    s.piece_sizes[++s.piece_count] = left < piece_size ? left : piece_size;
  for (int i = 1; i <= forbidden; ++i) s.forbidden[++s.forbidden_count] = 3 * i;
  return s;
}

void BM_Cut(benchmark::State& bench, int modulus, int piece_size, int forbidden) {
  const skival::CutState graph = large_graph(modulus, piece_size, forbidden);
  for (auto _ : bench) {
    skival::CutState s = graph;
    benchmark::DoNotOptimize(skival::run_cut(s));
  }
}
BENCHMARK_CAPTURE(BM_Cut, dense_pieces_of_33, 3, 33, 0);
BENCHMARK_CAPTURE(BM_Cut, dense_pieces_of_33_forbidden_3, 3, 33, 3);
BENCHMARK_CAPTURE(BM_Cut, sparse_pieces_of_33, 17, 33, 0);
BENCHMARK_CAPTURE(BM_Cut, dense_pieces_of_1, 3, 1, 0);

void BM_ReportLines(benchmark::State& bench) {
  skival::CutState s = large_graph(3, 33, 0);
  skival::run_cut(s);
  for (auto _ : bench) benchmark::DoNotOptimize(skival::report_lines(s));
}
BENCHMARK(BM_ReportLines);

}  // namespace
