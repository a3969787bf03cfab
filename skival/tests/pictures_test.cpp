// The picture of the graph and its pieces, read back by Graphviz and compared with matrix D and
// the cut, and the least weight between pieces beside the greedy cut's.
#include "skival/core/pictures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "pictures/dot.hpp"
#include "pictures/tests/picture_checks.hpp"
#include "skival/core/best_cut.hpp"
#include "skival/core/cut.hpp"
#include "skival/core/metis_reference.hpp"
#include "skival/tests/graphs.hpp"

namespace skival {
namespace {

using pictures::testing::check_picture;
using pictures::testing::edge_list;
using pictures::testing::EdgeList;

// The six-vertex example cut (2, 2, 2) with forbidden vertices 5, 1: pieces 5 6, 1 2, 3 4.
TEST(CutPicture, EveryEdgeOfDOnceAndEveryPieceInItsCluster) {
  const CutState s = testing::cut(testing::six_vertices({2, 2, 2}, {5, 1}));
  const pictures::ReadGraph g = check_picture(cut_dot(s));
  EXPECT_FALSE(g.directed);
  EXPECT_EQ(g.nodes.size(), 6u);
  EXPECT_EQ(
      edge_list(g),
      (EdgeList{
          {"1", "2"}, {"1", "3"}, {"2", "3"}, {"3", "4"}, {"4", "5"}, {"4", "6"}, {"5", "6"}}));
  using Members = std::vector<std::string>;
  EXPECT_EQ(g.clusters, (std::map<std::string, Members>{{"cluster_piece1", {"5", "6"}},
                                                        {"cluster_piece2", {"1", "2"}},
                                                        {"cluster_piece3", {"3", "4"}}}));
  EXPECT_EQ(g.edges[0].attributes.at("xlabel"), "1");
  EXPECT_EQ(g.edges[0].attributes.at("penwidth"), "2");    // 1-2 inside piece 2
  EXPECT_EQ(g.edges[1].attributes.at("style"), "dashed");  // 1-3 between pieces
  EXPECT_EQ(g.edges[4].attributes.at("style"), "dashed");  // 4-5: 4 in piece 3, 5 in piece 1
  EXPECT_EQ(g.edges[6].attributes.at("penwidth"), "2");    // 5-6 inside piece 1
  for (const char* v : {"1", "5"}) EXPECT_EQ(g.nodes.at(v).at("shape"), "doubleoctagon");
  EXPECT_EQ(g.nodes.at("2").at("shape"), "circle");
  EXPECT_EQ(g.nodes.at("5").at("fillcolor"), pictures::palette_colour(1));
  EXPECT_EQ(g.nodes.at("1").at("fillcolor"), pictures::palette_colour(2));
}

// A cut that failed: the pieces made before it are drawn, the rest of the vertices outside any.
TEST(CutPicture, VerticesOfNoPieceStandOutside) {
  const CutState s = testing::cut(testing::four_vertices({0, 4}));
  const pictures::ReadGraph g = check_picture(cut_dot(s));
  EXPECT_EQ(g.nodes.size(), 4u);
  EXPECT_EQ(g.clusters.size(), 1u);
  EXPECT_EQ(g.clusters.at("cluster_piece1"), (std::vector<std::string>{"1"}));
}

struct HandCase {
  const char* what;
  CutState state;
  int method;  // the greedy cut's weight
  int best;
};

// Worked by hand over every partition:
// - four vertices (2, 2): {1,3}{2,4} cuts 1-2 alone (1); {1,2}{3,4} cuts 2 + 1, {1,4}{2,3} 1 + 2
// + 1.
// - six vertices (2, 2, 2): the pairs 2-3 and 4-5 keep 4 of the 9, the greedy cut finds them (5).
// - six vertices (3, 3) with 1 and 3 apart: the greedy cut 1 2 4 | 3 5 6 keeps 1-2 and 5-6 (7);
//   1 2 6 | 3 4 5 keeps 1-2, 3-4 and 4-5: 1 + 1 + 2 = 4 of 9, so 5.
// - six vertices (3, 3) and no forbidden vertex: 1 2 3 | 4 5 6 cuts 3-4 alone.
std::vector<HandCase> hand_cases() {
  return {
      {"four (2,2)", testing::four_vertices({2, 2}), 1, 1},
      {"six (2,2,2)", testing::six_vertices({2, 2, 2}), 5, 5},
      {"six (3,3) forbidden 1 3", testing::six_vertices({3, 3}, {1, 3}), 7, 5},
      {"six (3,3)", testing::six_vertices({3, 3}), 1, 1},
  };
}

TEST(BestCut, HandWorkedCasesWhereTheMethodIsAndIsNotOptimal) {
  for (HandCase c : hand_cases()) {
    run_cut(c.state);
    const std::optional<Pieces> greedy = complete_cut(c.state);
    ASSERT_TRUE(greedy) << c.what;
    EXPECT_EQ(cut_weight(c.state, *greedy), c.method) << c.what;
    const std::optional<BestCut> best = best_cut(c.state);
    ASSERT_TRUE(best) << c.what;
    EXPECT_EQ(best->weight, c.best) << c.what;
    EXPECT_EQ(cut_weight(c.state, best->pieces), c.best) << c.what;
    for (int k = 1; k <= c.state.piece_count; ++k)
      EXPECT_EQ(static_cast<int>(best->pieces[static_cast<std::size_t>(k - 1)].size()),
                c.state.piece_sizes[k])
          << c.what;
  }
}

TEST(BestCut, ForbiddenVerticesStayApart) {
  CutState s = testing::six_vertices({3, 3}, {1, 3});
  const std::optional<BestCut> best = best_cut(s);
  ASSERT_TRUE(best);
  for (const std::vector<int>& piece : best->pieces)
    EXPECT_FALSE(std::count(piece.begin(), piece.end(), 1) &&
                 std::count(piece.begin(), piece.end(), 3));
  // Three forbidden vertices and two pieces: no partition keeps them apart.
  EXPECT_FALSE(best_cut(testing::six_vertices({3, 3}, {1, 2, 3})));
  // A format that does not add up to the vertices, and a graph above the exact search's size.
  EXPECT_FALSE(best_cut(testing::six_vertices({3, 2})));
  CutState big = testing::graph(17, {{1, 2, 1}}, {9, 8});
  EXPECT_FALSE(best_cut(big));
}

// Sixteen vertices, two rings of eight (edges of 3) joined by two edges of 1: cut into two pieces
// of eight, the least weight is the two joining edges (any other cut breaks a ring twice: 6).
TEST(BestCut, SixteenVerticesInTwoRings) {
  std::vector<testing::Edge> edges;
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 8; ++i) edges.push_back({r * 8 + i + 1, r * 8 + (i + 1) % 8 + 1, 3});
  edges.push_back({1, 9, 1});
  edges.push_back({5, 13, 1});
  CutState s;
  s.graph_size = 16;
  for (const testing::Edge& e : edges) s.adjacency[e.a][e.b] = s.adjacency[e.b][e.a] = e.weight;
  s.piece_sizes[1] = s.piece_sizes[2] = 8;
  s.piece_count = 2;
  const std::optional<BestCut> best = best_cut(s);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->weight, 2);
}

// METIS on the two rings of ten (20 vertices): a reference partition of the target sizes.
TEST(MetisCut, PartsWithTheTargetSizes) {
  CutState s;
  s.graph_size = 20;
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 10; ++i) {
      const int a = r * 10 + i + 1, b = r * 10 + (i + 1) % 10 + 1;
      s.adjacency[a][b] = s.adjacency[b][a] = 3;
    }
  s.adjacency[1][11] = s.adjacency[11][1] = 1;
  s.piece_sizes[1] = s.piece_sizes[2] = 10;
  s.piece_count = 2;
  const std::optional<MetisCut> metis = metis_cut(s);
  ASSERT_TRUE(metis);
  EXPECT_EQ(metis->weight, cut_weight(s, metis->pieces));
  EXPECT_EQ(metis->weight, 1);
  EXPECT_EQ(metis->pieces[0].size() + metis->pieces[1].size(), 20u);
  EXPECT_FALSE(metis_cut(testing::six_vertices({3, 2})));
}

}  // namespace
}  // namespace skival
