// The state encoding and its quality coefficient.
#include "tabsynt/core/state_encoding.hpp"

#include <gtest/gtest.h>

#include "tabsynt/core/graph_input.hpp"
#include "tabsynt/core/transition_table.hpp"
#include "tabsynt/tests/core_test_support.hpp"

namespace tabsynt {
namespace {

using testing::example_scheme;
using testing::set_matrix;

std::vector<int> codes(const SynthState& s) {
  std::vector<int> out;
  for (int v = 1; v <= s.state_count; ++v) out.push_back(s.state_code[static_cast<std::size_t>(v)]);
  return out;
}

TEST(CodeWidth, SmallestSufficientNumberOfBits) {
  const std::vector<std::pair<int, int>> cases = {{1, 0},  {2, 1},  {3, 2},  {4, 2},
                                                  {5, 3},  {8, 3},  {9, 4},  {45, 6},
                                                  {64, 6}, {65, 7}, {90, 7}, {99, 7}};
  for (const auto& [states, width] : cases) EXPECT_EQ(code_width_for(states), width) << states;
}

TEST(HammingWeight, CountsOnlyTheLowBits) {
  EXPECT_EQ(hamming_weight(3, 2), 2);
  EXPECT_EQ(hamming_weight(5, 3), 2);
  EXPECT_EQ(hamming_weight(7, 2), 2);
  EXPECT_EQ(hamming_weight(4, 2), 0);
  EXPECT_EQ(hamming_weight(1, 0), 0);
  EXPECT_EQ(hamming_weight(127, 7), 7);
}

TEST(EncodeStates, MooreExample) {
  SynthState s = example_scheme();
  compute_structural_table(s, AutomatonKind::moore);
  ASSERT_TRUE(encode_states(s));
  EXPECT_EQ(s.code_width, 2);
  // a1 = 0, a2 = 1; state 3 (neighbours 1, 2) costs 3 with code 2 and 3 with code 3: 2; state
  // 4 takes 3.
  EXPECT_EQ(codes(s), (std::vector<int>{0, 1, 2, 3}));
  // Q = 1 + 2 + 1 + 1 + 2 = 7 over 5 transitions.
  EXPECT_DOUBLE_EQ(encoding_quality(s), 1.4);
}

TEST(EncodeStates, MealyExample) {
  SynthState s = example_scheme();
  compute_structural_table(s, AutomatonKind::mealy);
  ASSERT_TRUE(encode_states(s));
  EXPECT_EQ(s.code_width, 1);
  EXPECT_EQ(codes(s), (std::vector<int>{0, 1}));
  // Q = 2 over 3 transitions.
  EXPECT_DOUBLE_EQ(encoding_quality(s), 2.0 / 3.0);
}

TEST(EncodeStates, TypedMatrix) {
  SynthState s;
  set_matrix(s, {{1, 3}, {3, 2}, {2, 1}});
  s.state_count = 3;
  ASSERT_TRUE(encode_states(s));
  EXPECT_EQ(s.code_width, 2);
  // a1 = 0, a3 = 1; state 2 (neighbours 1 and 3): code 2 costs 1 + 2, code 3 costs 2 + 1: 2.
  EXPECT_EQ(codes(s), (std::vector<int>{0, 2, 1}));
  // Q = 1 + hw(1 xor 2) + hw(2 xor 0) = 1 + 2 + 1 over 3.
  EXPECT_DOUBLE_EQ(encoding_quality(s), 4.0 / 3.0);
}

TEST(EncodeStates, StatesThatAreNeverASourceGetTheCheapestCodesLeft) {
  SynthState s;
  set_matrix(s, {{1, 2}, {1, 3}, {1, 4}});
  s.state_count = 4;
  ASSERT_TRUE(encode_states(s));
  // a1 = 0, a2 = 1; state 3 next to 1: code 2 costs 1, code 3 costs 2; state 4 takes 3.
  EXPECT_EQ(codes(s), (std::vector<int>{0, 1, 2, 3}));
}

TEST(EncodeStates, StatesWithoutCodedNeighboursTakeTheSmallestUnusedCode) {
  SynthState s;
  set_matrix(s, {{1, 2}, {4, 4}});
  s.state_count = 4;
  ASSERT_TRUE(encode_states(s));
  EXPECT_EQ(codes(s), (std::vector<int>{0, 1, 2, 3}));
}

TEST(EncodeStates, ATypedStateZeroIsNoStateAndTakesNoCode) {
  // Rows (1, 0) and (2, 1): states are 1 and 2. a1 = 0 as the first source; the 0 beside it
  // gets nothing, so code 1 is left for state 2 (next to a1: cost 1).
  SynthState s;
  set_matrix(s, {{1, 0}, {2, 1}});
  s.state_count = 2;
  ASSERT_TRUE(encode_states(s));
  EXPECT_EQ(s.code_width, 1);
  EXPECT_EQ(codes(s), (std::vector<int>{0, 1}));
  // Q = hw(0 xor 0) + hw(1 xor 0) = 1 over 2 transitions.
  EXPECT_DOUBLE_EQ(encoding_quality(s), 0.5);
}

TEST(EncodeStates, AMissingTargetTypedAsZeroIsNoStateAndTakesNoCode) {
  // "1 2" typed into the matrix: row 1 with source 2 and no target (0).
  SynthState s;
  set_matrix(s, {{2, 0}, {1, 2}});
  s.state_count = 2;
  ASSERT_TRUE(encode_states(s));
  EXPECT_EQ(s.code_width, 1);
  // a2 = 0 from the first pair; a1 next to 2: code 1.
  EXPECT_EQ(codes(s), (std::vector<int>{1, 0}));
  // Q = hw(0 xor 0) for (2, 0) + hw(1 xor 0) for (1, 2), over 2 rows.
  EXPECT_DOUBLE_EQ(encoding_quality(s), 0.5);
}

TEST(EncodeStates, OneStateHasTheEmptyCode) {
  SynthState s;
  set_matrix(s, {{1, 1}});
  s.state_count = 1;
  ASSERT_TRUE(encode_states(s));
  EXPECT_EQ(s.code_width, 0);
  EXPECT_EQ(codes(s), (std::vector<int>{0}));
  EXPECT_DOUBLE_EQ(encoding_quality(s), 0.0);
}

TEST(EncodeStates, NoStatesIsRefused) {
  SynthState s;
  s.state_code[1] = 5;
  EXPECT_FALSE(encode_states(s));
  EXPECT_EQ(s.state_code[1], 0);
}

TEST(EncodeStates, NinetyNineStatesGetNinetyNineDistinctCodes) {
  SynthState s;
  s.transition_count = 0;
  for (int v = 1; v <= 98; ++v) {
    ++s.transition_count;
    s.matrix_rows[static_cast<std::size_t>(v)] = {0, Value(v), Value(v + 1)};
  }
  s.state_count = 99;
  ASSERT_TRUE(encode_states(s));
  EXPECT_EQ(s.code_width, 7);
  std::vector<int> c = codes(s);
  std::sort(c.begin(), c.end());
  EXPECT_EQ(std::adjacent_find(c.begin(), c.end()), c.end());
  EXPECT_LT(c.back(), 128);
}

TEST(EncodeStates, KeepsTheTypedRowsOfTheMatrix) {
  // Rows (2, 5), (2, 3), (2, 3), (1, 1): the pairs are (2, 3), (2, 5), the rows stay as typed.
  SynthState s;
  set_matrix(s, {{2, 5}, {2, 3}, {2, 3}, {1, 1}});
  s.state_count = 5;
  ASSERT_TRUE(encode_states(s));
  EXPECT_EQ(testing::pairs_of(s), (std::vector<std::vector<int>>{{2, 3}, {2, 5}}));
  EXPECT_EQ(s.matrix_rows[1], (PairRow{0, 2, 5}));
  EXPECT_EQ(s.matrix_rows[3], (PairRow{0, 2, 3}));
  EXPECT_TRUE(s.states_encoded);
}

TEST(EncodeStates, ANewTableOrMatrixForgetsTheCodes) {
  // The Moore example's codes are 0-3 in 2 bits; a Mealy table or a typed matrix replaces them.
  SynthState table = example_scheme();
  compute_structural_table(table, AutomatonKind::moore);
  ASSERT_TRUE(encode_states(table));
  SynthState matrix = table;
  compute_structural_table(table, AutomatonKind::mealy);
  set_matrix(matrix, {{1, 2}});
  finish_matrix(matrix, 1);
  for (const SynthState* s : {&table, &matrix}) {
    EXPECT_FALSE(s->states_encoded);
    EXPECT_EQ(s->code_width, 0);
    EXPECT_EQ(s->state_code[4], 0);
  }
}

TEST(EncodeStates, ASchemeThatGivesNoTableKeepsTheCodes) {
  SynthState s = example_scheme();
  compute_structural_table(s, AutomatonKind::moore);
  ASSERT_TRUE(encode_states(s));
  s.m_rows[2][3] = 9;
  ASSERT_TRUE(compute_structural_table(s, AutomatonKind::moore).fault);
  EXPECT_TRUE(s.states_encoded);
  EXPECT_EQ(s.state_code[4], 3);
}

}  // namespace
}  // namespace tabsynt
