// The pictures of the scheme and the automaton, read back by Graphviz and compared with the
// arrays and the table they come from, and the least k beside the program's encoding.
#include "tabsynt/core/pictures.hpp"

#include <gtest/gtest.h>

#include "pictures/tests/picture_checks.hpp"
#include "tabsynt/core/best_encoding.hpp"
#include "tabsynt/core/state_encoding.hpp"
#include "tabsynt/core/transition_table.hpp"
#include "tabsynt/tests/core_test_support.hpp"

namespace tabsynt {
namespace {

using pictures::testing::check_picture;
using pictures::testing::edge_list;
using pictures::testing::EdgeList;
using pictures::testing::node_names;
using testing::built;

// The edges the table's rows give, in row order.
EdgeList table_edges(const SynthState& s) {
  EdgeList out;
  for (const std::vector<int>& row : testing::table_of(s))
    out.emplace_back("a" + std::to_string(row[0]), "a" + std::to_string(row[1]));
  return out;
}

TEST(SchemePicture, HoldsEveryVertexAndEverySuccessorOfArrayM) {
  const SynthState s = testing::example_scheme();
  const pictures::ReadGraph g = check_picture(scheme_dot(s));
  EXPECT_TRUE(g.directed);
  EXPECT_EQ(node_names(g), (std::vector<std::string>{"v1", "v2", "v3", "v4", "v5"}));
  EXPECT_EQ(
      edge_list(g),
      (EdgeList{
          {"v1", "v2"}, {"v2", "v3"}, {"v3", "v4"}, {"v3", "v5"}, {"v4", "v1"}, {"v5", "v1"}}));
  EXPECT_EQ(g.nodes.at("v3").at("shape"), "diamond");
  EXPECT_EQ(g.nodes.at("v3").at("label"), "3\\nx1");
  EXPECT_EQ(g.nodes.at("v2").at("shape"), "box");
  EXPECT_EQ(g.edges[2].attributes.at("label"), "0");
  EXPECT_EQ(g.edges[3].attributes.at("label"), "1");
}

// A successor outside the scheme gives no edge (and no node of its own).
TEST(SchemePicture, LeavesOutSuccessorsOutsideTheScheme) {
  const SynthState s = testing::scheme({{1, 0, 2}, {2, 0, 7}}, {});
  const pictures::ReadGraph g = check_picture(scheme_dot(s));
  EXPECT_EQ(node_names(g), (std::vector<std::string>{"v1", "v2"}));
  EXPECT_EQ(edge_list(g), (EdgeList{{"v1", "v2"}}));
}

TEST(AutomatonPicture, OneEdgePerRowOfTheTableWithItsConditionsAndTheCodes) {
  for (const AutomatonKind kind : {AutomatonKind::moore, AutomatonKind::mealy}) {
    const SynthState s = built(kind);
    const pictures::ReadGraph g = check_picture(automaton_dot(s, true));
    EXPECT_EQ(edge_list(g), table_edges(s));
    EXPECT_EQ(static_cast<int>(g.nodes.size()), s.state_count);
    EXPECT_EQ(g.name, kind == AutomatonKind::moore ? "Автомат МУРА" : "Автомат МИЛИ");
  }
  const SynthState moore = built(AutomatonKind::moore);
  const pictures::ReadGraph g = check_picture(automaton_dot(moore, true));
  EXPECT_EQ(g.nodes.at("a3").at("label"), "a3\\n10");
  EXPECT_EQ(g.edges[0].attributes.count("label"), 0u);  // (1, 2, -): nothing tested
  EXPECT_EQ(g.edges[1].attributes.at("label"), "¬x1");
  EXPECT_EQ(g.edges[2].attributes.at("label"), "x1");
  const pictures::ReadGraph plain = check_picture(automaton_dot(moore, false));
  EXPECT_EQ(plain.nodes.at("a3").at("label"), "a3");
}

TEST(AutomatonPicture, TypedMatrixGivesOneEdgePerRow) {
  SynthState s;
  s.matrix_entered = true;
  s.matrix_rows[1] = {0, 1, 3};
  s.matrix_rows[2] = {0, 3, 2};
  s.matrix_rows[3] = {0, 2, 1};
  s.transition_count = 3;
  s.state_count = 3;
  const pictures::ReadGraph g = check_picture(automaton_dot(s, false));
  EXPECT_EQ(g.name, "Матрица переходов");
  EXPECT_EQ(edge_list(g), (EdgeList{{"a1", "a3"}, {"a3", "a2"}, {"a2", "a1"}}));
}

// Moore example: pairs 1-2, 2-3, 2-4, 3-1, 4-1 on the four codes of two bits. The encoding gives
// a1 00, a2 01, a3 10, a4 11: 3 and 4 (never paired) sit side by side and 1, 2 too, Q = 7. With
// 3 and 4 on a diagonal only the pair 1-2 spans two bits: Q = 6, k = 6 / 5.
TEST(BestEncoding, FindsTheBetterCodesWhereTheMethodMissesThem) {
  const SynthState s = built(AutomatonKind::moore);
  EXPECT_DOUBLE_EQ(encoding_quality(s), 1.4);
  const BestEncoding best = best_encoding(s);
  EXPECT_TRUE(best.exact);
  EXPECT_EQ(best.sum, 6);
  EXPECT_DOUBLE_EQ(best.k, 1.2);
}

// Mealy example: two states, one bit, pairs (1, 2) and (2, 1): any two codes differ in the one
// bit, Q = 2 as the method has it. The typed triangle 1-3, 3-2, 2-1 on two bits: three distinct
// codes of a square span 1 + 1 + 2, Q = 4, which the method reaches.
TEST(BestEncoding, AgreesWhereTheMethodIsOptimal) {
  const SynthState mealy = built(AutomatonKind::mealy);
  const BestEncoding best = best_encoding(mealy);
  EXPECT_TRUE(best.exact);
  EXPECT_EQ(best.sum, 2);
  EXPECT_DOUBLE_EQ(best.k, encoding_quality(mealy));

  SynthState triangle;
  triangle.matrix_rows[1] = {0, 1, 3};
  triangle.matrix_rows[2] = {0, 3, 2};
  triangle.matrix_rows[3] = {0, 2, 1};
  triangle.transition_count = 3;
  triangle.state_count = 3;
  ASSERT_TRUE(encode_states(triangle));
  EXPECT_DOUBLE_EQ(encoding_quality(triangle), 4.0 / 3);
  EXPECT_EQ(best_encoding(triangle).sum, 4);
}

// Nine states in a ring, four bits: each state has two neighbours, at best one bit away each, so
// the bound is 9 / 9 (the true least is 10: a ring of odd length cannot close in a cube).
TEST(BestEncoding, BoundsAboveEightStates) {
  SynthState s;
  for (int i = 1; i <= 9; ++i)
    s.matrix_rows[static_cast<std::size_t>(i)] = {0, static_cast<Value>(i),
                                                  static_cast<Value>(i % 9 + 1)};
  s.transition_count = 9;
  s.state_count = 9;
  ASSERT_TRUE(encode_states(s));
  const BestEncoding best = best_encoding(s);
  EXPECT_FALSE(best.exact);
  EXPECT_EQ(best.sum, 9);
  EXPECT_DOUBLE_EQ(best.k, 1.0);
  EXPECT_GE(encoding_quality(s), best.k);
}

// Eight states, every pair joined: the exact search at its largest size. Any 8 distinct codes
// of three bits are the whole cube, whose 28 pairs span 12·1 + 12·2 + 4·3 = 48 bits.
TEST(BestEncoding, CompleteGraphOfEightStates) {
  SynthState s;
  int r = 0;
  for (int a = 1; a <= 8; ++a)
    for (int b = a + 1; b <= 8; ++b)
      s.matrix_rows[static_cast<std::size_t>(++r)] = {0, static_cast<Value>(a),
                                                      static_cast<Value>(b)};
  s.transition_count = static_cast<Value>(r);
  s.state_count = 8;
  ASSERT_TRUE(encode_states(s));
  const BestEncoding best = best_encoding(s);
  EXPECT_TRUE(best.exact);
  EXPECT_EQ(best.sum, 48);
}

}  // namespace
}  // namespace tabsynt
