#include "skival/core/cut.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "skival/tests/graphs.hpp"

namespace skival {
namespace {

using testing::four_vertices;
using testing::graph;
using testing::six_vertices;
using Pieces = std::vector<std::vector<int>>;

std::vector<int> first(const VertexTable& t, int n) {
  return std::vector<int>(t.begin() + 1, t.begin() + 1 + n);
}

// The stored piece k up to its closing 0.
std::vector<int> stored_piece(const CutState& s, int k) {
  std::vector<int> piece;
  for (int i = 1; s.result_pieces[k][i] != 0; ++i) piece.push_back(s.result_pieces[k][i]);
  return piece;
}

TEST(SkivalCharacteristics, DegreeIsTheRowSumAndRowMaximumItsLargestElement) {
  CutState four = four_vertices({4});
  run_cut(four);
  EXPECT_EQ(first(four.degree, 4), (std::vector<int>{3, 2, 2, 1}));
  EXPECT_EQ(first(four.row_maximum, 4), (std::vector<int>{2, 1, 2, 1}));
  CutState six = six_vertices({6});
  run_cut(six);
  EXPECT_EQ(first(six.degree, 6), (std::vector<int>{2, 3, 4, 4, 3, 2}));
  EXPECT_EQ(first(six.row_maximum, 6), (std::vector<int>{1, 2, 2, 2, 2, 1}));
}

TEST(SkivalCharacteristics, CountOnlyColumnsOfTheGraph) {
  CutState s = graph(2, {{1, 2, 1}}, {2});
  s.adjacency[1][3] = 7;  // left from a larger graph
  EXPECT_EQ(degree(s, 1), 1);
  EXPECT_EQ(row_maximum(s, 1), 1);
}

struct CutCase {
  std::string_view name;
  CutState state;
  Pieces pieces;
  bool failed;
};

// The pieces found and stored; a piece not made is stored empty.
void expect_cut(const CutCase& c) {
  SCOPED_TRACE(c.name);
  CutState s = c.state;
  const CutOutcome outcome = run_cut(s);
  EXPECT_EQ(outcome.pieces, c.pieces);
  EXPECT_EQ(outcome.failed, c.failed);
  for (int k = 1; k <= s.piece_count; ++k) {
    const std::vector<int> expected =
        k <= static_cast<int>(c.pieces.size()) ? c.pieces[k - 1] : std::vector<int>{};
    EXPECT_EQ(stored_piece(s, k), expected) << "piece " << k;
  }
}

TEST(SkivalCut, CutsTheWorkedExamples) {
  const CutCase cases[] = {
      // Seed 1 (row maximum 2 like 3, larger degree); candidates 2 (g 1) and 3 (g 0).
      {"four (2,2)", four_vertices({2, 2}), {{1, 3}, {2, 4}}, false},
      // 3 seeds piece 1 and takes 1; forbidden 2 lands in the last piece, which is not seeded.
      {"four (2,2) forbidden 3 2", four_vertices({2, 2}, {3, 2}), {{3, 1}, {2, 4}}, false},
      // Piece 1 is its seed alone; three vertices do not make four.
      {"four (0,4)", four_vertices({0, 4}), {{1}}, true},
      // One piece grown from 1: 3 (g 0), then 2 (g 1), then 4 (g 0 after 2 joined).
      {"four (4)", four_vertices({4}), {{1, 3, 2, 4}}, false},
      // Seed 3; 1 and 2 both g 1, 2 has the larger degree; seed 4; 5 and 6 both g 1, 5 larger.
      {"six (2,2,2)", six_vertices({2, 2, 2}), {{3, 2}, {4, 5}, {1, 6}}, false},
      // 1 2, then no admissible candidate (3 is forbidden): the first free vertex 4 joins.
      {"six (3,3) forbidden 1 3", six_vertices({3, 3}, {1, 3}), {{1, 2, 4}, {3, 5, 6}}, false},
      {"six (2,2,2) forbidden 5 1",
       six_vertices({2, 2, 2}, {5, 1}),
       {{5, 6}, {1, 2}, {3, 4}},
       false},
  };
  for (const CutCase& c : cases) expect_cut(c);
}

TEST(SkivalCut, CutsGraphsWorkedByHand) {
  const CutCase cases[] = {
      // Path 1-2-3-4-5: degrees 1 2 2 2 1, all row maxima 1. Seed 2 (degree 2, smallest);
      // candidates 1 (g 0) and 3 (g 1) -> 1; then 3 (g 1).
      {"path (3,2)",
       graph(5, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}}, {3, 2}),
       {{2, 1, 3}, {4, 5}},
       false},
      // Edges 1-2 (1), 3-4 (2): seed 3 (row maximum 2), 4 (g 0); no candidate is left, so the
      // first remaining vertex 1 joins; the last piece is 2.
      {"two edges (3,1)", graph(4, {{1, 2, 1}, {3, 4, 2}}, {3, 1}), {{3, 4, 1}, {2}}, false},
      // Edges 1-2 (3), 1-3 (1), 1-4 (1), 2-3 (2), 4-5 (3): degrees 5 5 3 4 3. Seed 1 (row
      // maximum 3, degree 5, smaller than 2). Gains 2: 2, 3: 2, 4: 3 -> 2 (larger degree); then
      // 3 (g 0 after 2 joined) before 4 (g 3).
      {"kept gains (3,2)",
       graph(5, {{1, 2, 3}, {1, 3, 1}, {1, 4, 1}, {2, 3, 2}, {4, 5, 3}}, {3, 2}),
       {{1, 2, 3}, {4, 5}},
       false},
      // The same graph with 4 forbidden: 4 seeds piece 1 and takes 5 (g 0) and then 1 (g 4);
      // the last piece is 2 3.
      {"kept gains forbidden 4 (3,2)",
       graph(5, {{1, 2, 3}, {1, 3, 1}, {1, 4, 1}, {2, 3, 2}, {4, 5, 3}}, {3, 2}, {4}),
       {{4, 5, 1}, {2, 3}},
       false},
      // Edges 1-2 (3), 1-3 (1), 2-3 (2), 2-4 (1), 3-5 (2), 4-6 (3); 1 forbidden seeds piece 1.
      // Gains 2: 6 - 3 = 3, 3: 5 - 1 = 4 -> 2. 2 joins: 3 drops by D[2][3] = 2 to 2, and 4
      // becomes a candidate with 4 - 1 = 3 -> 3. Gains not lowered would have taken 4.
      {"lowered gain overtakes (3,3)",
       graph(6, {{1, 2, 3}, {1, 3, 1}, {2, 3, 2}, {2, 4, 1}, {3, 5, 2}, {4, 6, 3}}, {3, 3}, {1}),
       {{1, 2, 3}, {4, 5, 6}},
       false},
      // Three forbidden vertices of four: piece 1 (seed 1) needs two more, but only 4 may join.
      {"no vertex may join", graph(4, {{1, 2, 1}}, {3, 0, 1}, {1, 2, 3}), {}, true},
      // Sizes 0 and 1 give the seed alone.
      {"sizes 1 and 0", graph(3, {{1, 2, 1}, {2, 3, 2}}, {1, 0, 2}), {{2}, {3}}, true},
      // A graph of one vertex, one piece.
      {"one vertex", graph(1, {}, {1}), {{1}}, false},
      // No pieces for two vertices (InputT ended in an error before the format): the vertices
      // are not cut, which the run must say.
      {"no format", graph(2, {{1, 2, 1}}, {}), {}, true},
      // No pieces and no vertices: nothing to cut.
      {"no format, no vertices", graph(0, {}, {}), {}, false},
      // No vertex at all: piece 1 has no seed.
      {"empty graph", graph(0, {}, {0}), {}, true},
  };
  for (const CutCase& c : cases) expect_cut(c);
}

TEST(SkivalCut, AForbiddenSeedThatIsNoFreeVertexStopsTheCut) {
  // A list that never passed the check (a vertex typed twice, or one beyond the graph).
  for (const std::vector<int>& forbidden : {std::vector<int>{2, 2}, std::vector<int>{7, 1}}) {
    CutState s = graph(4, {{1, 2, 1}, {3, 4, 1}}, {2, 1, 1}, forbidden);
    const CutOutcome outcome = run_cut(s);
    EXPECT_TRUE(outcome.failed);
    EXPECT_LE(outcome.pieces.size(), 1u);
  }
}

TEST(SkivalCut, ARunReplacesTheCharacteristicsAndPiecesOfTheLastOne) {
  CutState s = four_vertices({2, 2});
  s.result_pieces[3][1] = 4;  // from an earlier format of three pieces
  s.degree[4] = 9;
  run_cut(s);
  EXPECT_EQ(s.degree[4], 1);
  EXPECT_EQ(stored_piece(s, 3), std::vector<int>{});
}

// The gains by their definition: degree minus the edges from the piece's vertices.
int gain_by_definition(const CutState& s, const std::vector<int>& piece, int v) {
  int g = s.degree[v];
  for (int u : piece) g -= s.adjacency[u][v];
  return g;
}

// The vertex that should join a piece grown so far, by the rule with gains taken from their
// definition (an oracle for the kept gains).
int expected_next(const CutState& s, const std::vector<int>& piece,
                  const std::vector<bool>& unavailable) {
  int best = 0, best_gain = 0, first_free = 0;
  for (int v = 1; v <= s.graph_size; ++v) {
    if (unavailable[v] || std::find(piece.begin(), piece.end(), v) != piece.end()) continue;
    if (first_free == 0) first_free = v;
    if (std::none_of(piece.begin(), piece.end(), [&](int u) { return s.adjacency[u][v] != 0; }))
      continue;
    const int g = gain_by_definition(s, piece, v);
    if (best == 0 || g < best_gain || (g == best_gain && s.degree[v] > s.degree[best])) {
      best = v;
      best_gain = g;
    }
  }
  return best != 0 ? best : first_free;
}

// Random graphs, symmetric or not, with random formats of sizes of at least 1 and up to one
// forbidden vertex a piece: every cut succeeds, is a partition of the vertices into pieces of the
// format with at most one forbidden vertex each, and every grown piece follows the rule.
TEST(SkivalCut, RandomGraphsFollowTheRuleAndPartitionTheVertices) {
  std::mt19937 random(1804);
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    CutState s;
    s.graph_size = 1 + static_cast<int>(random() % 30);
    const int n = s.graph_size;
    const bool symmetric = trial % 2 == 0;
    for (int i = 1; i <= n; ++i)
      for (int j = symmetric ? i + 1 : 1; j <= n; ++j) {
        if (i == j || random() % 3 != 0) continue;
        s.adjacency[i][j] = 1 + static_cast<int>(random() % 4);
        if (symmetric) s.adjacency[j][i] = s.adjacency[i][j];
      }
    for (int left = n; left > 0;) {
      const int size = 1 + static_cast<int>(random() % left);
      s.piece_sizes[++s.piece_count] = size;
      left -= size;
    }
    std::vector<int> order(n);
    for (int v = 1; v <= n; ++v) order[v - 1] = v;
    std::shuffle(order.begin(), order.end(), random);
    s.forbidden_count = static_cast<int>(random() % (s.piece_count + 1));
    std::vector<bool> forbidden(n + 1, false);
    for (int i = 1; i <= s.forbidden_count; ++i) forbidden[s.forbidden[i] = order[i - 1]] = true;

    const CutOutcome outcome = run_cut(s);
    ASSERT_FALSE(outcome.failed);
    ASSERT_EQ(static_cast<int>(outcome.pieces.size()), s.piece_count);
    std::vector<bool> placed(n + 1, false);
    for (int k = 1; k <= s.piece_count; ++k) {
      const std::vector<int>& piece = outcome.pieces[k - 1];
      ASSERT_EQ(static_cast<int>(piece.size()), s.piece_sizes[k]) << "piece " << k;
      EXPECT_EQ(stored_piece(s, k), piece);
      EXPECT_LE(std::count_if(piece.begin(), piece.end(), [&](int v) { return forbidden[v]; }), 1);
      if (k < s.piece_count || k == 1) {
        std::vector<bool> unavailable = placed;
        if (s.forbidden_count > 0)
          for (int v = 1; v <= n; ++v) unavailable[v] = unavailable[v] || forbidden[v];
        for (std::size_t i = 1; i < piece.size(); ++i)
          EXPECT_EQ(piece[i], expected_next(s, {piece.begin(), piece.begin() + i}, unavailable))
              << "piece " << k << " vertex " << i + 1;
      }
      for (int v : piece) {
        EXPECT_FALSE(placed[v]) << "vertex " << v << " in two pieces";
        placed[v] = true;
      }
    }
    EXPECT_EQ(std::count(placed.begin() + 1, placed.end(), true), n);
  }
}

}  // namespace
}  // namespace skival
