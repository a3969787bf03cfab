// The structural transition table: markings, walks, pairs, on schemes worked out by hand.
#include "tabsynt/core/transition_table.hpp"

#include <gtest/gtest.h>

#include "tabsynt/tests/core_test_support.hpp"

namespace tabsynt {
namespace {

using testing::example_scheme;
using testing::marks_of;
using testing::pairs_of;
using testing::scheme;
using testing::set_matrix;
using testing::table_of;
using Rows = std::vector<std::vector<int>>;

TEST(MooreTable, ExampleScheme) {
  SynthState s = example_scheme();
  const TableOutcome out = compute_structural_table(s, AutomatonKind::moore);
  EXPECT_FALSE(out.fault);
  EXPECT_FALSE(out.rows_dropped);
  EXPECT_EQ(s.automaton_kind, AutomatonKind::moore);
  // Operator vertices 1, 2, 4, 5 carry states 1-4.
  EXPECT_EQ(marks_of(s), (Rows{{1, 1}, {2, 2}, {4, 3}, {5, 4}}));
  EXPECT_EQ(s.state_count, 4);
  // 1 → 2 unconditionally; from 2 through vertex 3: x1 = 0 to vertex 4 (state 3), x1 = 1 to
  // vertex 5 (state 4); 4 and 5 end, back to state 1.
  EXPECT_EQ(table_of(s), (Rows{{1, 2, -1}, {2, 3, 0}, {2, 4, 1}, {3, 1, -1}, {4, 1, -1}}));
  EXPECT_EQ(s.transition_count, 5);
  EXPECT_EQ(pairs_of(s), (Rows{{1, 2}, {2, 3}, {2, 4}, {3, 1}, {4, 1}}));
  EXPECT_EQ(s.matrix_rows[3], (PairRow{0, 2, 4}));
  EXPECT_FALSE(s.matrix_is_typed);
}

TEST(MealyTable, ExampleScheme) {
  SynthState s = example_scheme();
  const TableOutcome out = compute_structural_table(s, AutomatonKind::mealy);
  EXPECT_FALSE(out.fault);
  // Vertex 1 (before operator 2): state 1; vertex 3 (after operator 2): state 2; vertices 4
  // and 5 end the microprogram: state 1.
  EXPECT_EQ(marks_of(s), (Rows{{1, 1}, {3, 2}, {4, 1}, {5, 1}}));
  EXPECT_EQ(s.state_count, 2);
  EXPECT_EQ(table_of(s), (Rows{{1, 2, -1}, {2, 1, 0}, {2, 1, 1}}));
  EXPECT_EQ(pairs_of(s), (Rows{{1, 2}, {2, 1}}));
}

TEST(MooreTable, AWaitingLoopKeepsTheState) {
  // Vertex 3 waits for x1 = 1: its branch for 0 returns to itself.
  SynthState s = scheme({{1, 0, 2}, {2, 0, 3}, {3, 3, 5}, {4, 0, 1}, {5, 0, 1}}, {{1, 3, 1}});
  EXPECT_FALSE(compute_structural_table(s, AutomatonKind::moore).fault);
  EXPECT_EQ(table_of(s), (Rows{{1, 2, -1}, {2, 2, 0}, {2, 4, 1}, {3, 1, -1}, {4, 1, -1}}));
  // The self-loop is no pair.
  EXPECT_EQ(pairs_of(s), (Rows{{1, 2}, {2, 4}, {3, 1}, {4, 1}}));
}

TEST(MooreTable, AWaitingLoopOnBranchOneDeeperInThePath) {
  // 3 tests x1: 0 → 4, 1 → 5; 4 tests x2: 0 → 6, 1 → 4 (waits while x2 = 1).
  SynthState s = scheme({{1, 0, 2}, {2, 0, 3}, {3, 4, 5}, {4, 6, 4}, {5, 0, 1}, {6, 0, 1}},
                        {{1, 3, 1}, {2, 4, 2}});
  EXPECT_FALSE(compute_structural_table(s, AutomatonKind::moore).fault);
  // States: 1 (v1), 2 (v2), 3 (v5), 4 (v6).
  EXPECT_EQ(table_of(s), (Rows{{1, 2, -1, -1},
                               {2, 4, 0, 0},
                               {2, 2, 0, 1},
                               {2, 3, 1, -1},
                               {3, 1, -1, -1},
                               {4, 1, -1, -1}}));
}

// 1 → 2 → 3; 3 tests x1: 0 → 4, 1 → 6; 4 tests x2: 0 → 7, 1 → 5; 5 and 6 end; 7 goes back to 3.
SynthState nested_scheme() {
  return scheme({{1, 0, 2}, {2, 0, 3}, {3, 4, 6}, {4, 7, 5}, {5, 0, 1}, {6, 0, 1}, {7, 0, 3}},
                {{1, 3, 1}, {2, 4, 2}});
}

TEST(MooreTable, NestedConditions) {
  SynthState s = nested_scheme();
  EXPECT_FALSE(compute_structural_table(s, AutomatonKind::moore).fault);
  EXPECT_EQ(marks_of(s), (Rows{{1, 1}, {2, 2}, {5, 3}, {6, 4}, {7, 5}}));
  // From states 2 and 5 (vertices 2 and 7, both followed by 3): x1 = 0, x2 = 0 to 7 (state 5);
  // x1 = 0, x2 = 1 to 5 (state 3); x1 = 1 to 6 (state 4), x2 not tested.
  EXPECT_EQ(table_of(s), (Rows{{1, 2, -1, -1},
                               {2, 5, 0, 0},
                               {2, 3, 0, 1},
                               {2, 4, 1, -1},
                               {3, 1, -1, -1},
                               {4, 1, -1, -1},
                               {5, 5, 0, 0},
                               {5, 3, 0, 1},
                               {5, 4, 1, -1}}));
  // Targets sorted within each source; the self-loop (5, 5) dropped.
  EXPECT_EQ(pairs_of(s), (Rows{{1, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 1}, {4, 1}, {5, 3}, {5, 4}}));
}

TEST(MealyTable, NestedConditions) {
  SynthState s = nested_scheme();
  EXPECT_FALSE(compute_structural_table(s, AutomatonKind::mealy).fault);
  // Vertex 1 (its successor 2 is an operator): state 1; vertex 3 (after operator 2): state 2;
  // 5 and 6 end: state 1; 7 leads to the already marked 3.
  EXPECT_EQ(marks_of(s), (Rows{{1, 1}, {3, 2}, {5, 1}, {6, 1}}));
  EXPECT_EQ(s.state_count, 2);
  // From 1: operator 2 is not marked, so its successor 3 (state 2). From 3: x1 = 0, x2 = 0
  // reaches operator 7, not marked, so its successor 3 (state 2); x2 = 1 reaches 5 (state 1);
  // x1 = 1 reaches 6 (state 1).
  EXPECT_EQ(table_of(s), (Rows{{1, 2, -1, -1}, {2, 2, 0, 0}, {2, 1, 0, 1}, {2, 1, 1, -1}}));
  EXPECT_EQ(pairs_of(s), (Rows{{1, 2}, {2, 1}}));
}

TEST(MooreTable, ALoopThroughTwoConditionalVerticesFollowsTheWalkAsDescribed) {
  // 3 tests x1: 0 → 4, 1 → 5; 4 tests x2: 0 → 3 (back), 1 → 5.
  SynthState s =
      scheme({{1, 0, 2}, {2, 0, 3}, {3, 4, 5}, {4, 3, 5}, {5, 0, 1}}, {{1, 3, 1}, {2, 4, 2}});
  const TableOutcome out = compute_structural_table(s, AutomatonKind::moore);
  EXPECT_FALSE(out.fault);
  EXPECT_EQ(out.walk_stopped_state, 0);
  // At 4 with x2 = 0 the path meets 3 again: a row back to state 2 with x1 = 0, then 3 is
  // taken once more with x1 = 1 (to 5); when that copy of 3 is left, x1 is cleared, so the row
  // for x2 = 1 shows x1 as not tested.
  EXPECT_EQ(table_of(s), (Rows{{1, 2, -1, -1},
                               {2, 2, 0, 0},
                               {2, 3, 1, 0},
                               {2, 3, -1, 1},
                               {2, 3, 1, -1},
                               {3, 1, -1, -1}}));
}

// 3 tests x1: 0 → 5, 1 → 4; 4 tests x2: 0 → 5, 1 → 3: a loop closed through both branches 1.
// Operator vertices 6 and 7 also lead to 3.
SynthState endless_loop_scheme() {
  return scheme({{1, 0, 2}, {2, 0, 3}, {3, 5, 4}, {4, 5, 3}, {5, 0, 1}, {6, 0, 3}, {7, 0, 3}},
                {{1, 3, 1}, {2, 4, 2}});
}

TEST(MooreTable, AnEndlessLoopStopsItsWalkAtNinetyEightLevels) {
  SynthState s =
      scheme({{1, 0, 2}, {2, 0, 3}, {3, 5, 4}, {4, 5, 3}, {5, 0, 1}}, {{1, 3, 1}, {2, 4, 2}});
  const TableOutcome out = compute_structural_table(s, AutomatonKind::moore);
  EXPECT_FALSE(out.fault);
  EXPECT_FALSE(out.rows_dropped);
  EXPECT_EQ(out.walk_stopped_state, 2);
  // Row 1 from state 1; then from state 2: x1 = 0 to 5; x1 = 1, x2 = 0 to 5; then every turn
  // of the loop adds a row back to state 2 and a level, from level 2 to level 98: 97 rows;
  // then state 3 (vertex 5) goes back to state 1.
  ASSERT_EQ(s.transition_count, 1 + 2 + 97 + 1);
  const Rows rows = table_of(s);
  EXPECT_EQ(rows[1], (std::vector<int>{2, 3, 0, -1}));
  EXPECT_EQ(rows[2], (std::vector<int>{2, 3, 1, 0}));
  EXPECT_EQ(rows[3], (std::vector<int>{2, 2, 0, 1}));
  EXPECT_EQ(rows[4], (std::vector<int>{2, 2, 1, 0}));
  EXPECT_EQ(rows[99], (std::vector<int>{2, 2, 0, 1}));
  EXPECT_EQ(rows[100], (std::vector<int>{3, 1, -1, -1}));
}

// 1 → 2; conditional vertices 2 … n-1 go on to the next vertex with x = 0, and with x = 1 go
// back to 2 or, every third vertex, on to the next as well; vertex n goes back to 10 or 3. No
// path leaves the chain, and the paths double at every third vertex.
SynthState doubling_chain(int n) {
  SynthState s;
  s.vertex_count = static_cast<Value>(n);
  s.m_rows[1] = {0, 1, 0, 2};
  for (int v = 2; v < n; ++v) {
    s.m_rows[static_cast<std::size_t>(v)] = {0, static_cast<Value>(v), static_cast<Value>(v + 1),
                                             static_cast<Value>(v % 3 == 0 ? v + 1 : 2)};
    s.condition_of[static_cast<std::size_t>(v)] = static_cast<Value>(1 + v % 8);
  }
  s.m_rows[static_cast<std::size_t>(n)] = {0, static_cast<Value>(n), 10, 3};
  s.condition_of[static_cast<std::size_t>(n)] = 3;
  s.condition_count = 8;
  return s;
}

TEST(MooreTable, AWalkWhosePathsKeepDoublingStopsAtItsStepLimit) {
  SynthState shorter = doubling_chain(34);
  const TableOutcome ended = compute_structural_table(shorter, AutomatonKind::moore);
  EXPECT_FALSE(ended.fault);
  EXPECT_EQ(ended.walk_stopped_state, 0);
  EXPECT_LT(ended.walk_steps, kWalkStepLimit);
  SynthState longer = doubling_chain(52);
  const TableOutcome stopped = compute_structural_table(longer, AutomatonKind::moore);
  EXPECT_FALSE(stopped.fault);
  EXPECT_EQ(stopped.walk_stopped_state, 1);
  EXPECT_EQ(stopped.walk_steps, kWalkStepLimit);
}

TEST(MooreTable, TheTwoHundredFiftyFirstRowIsDropped) {
  SynthState s = endless_loop_scheme();
  const TableOutcome out = compute_structural_table(s, AutomatonKind::moore);
  EXPECT_TRUE(out.rows_dropped);
  EXPECT_EQ(out.walk_stopped_state, 2);
  EXPECT_EQ(s.transition_count, 250);
  // 1 + 99 rows (states 1, 2), 1 (state 3), 99 (state 4, vertex 6); state 5 (vertex 7) begins at
  // row 201 and fills the table with its 50th row.
  const Rows rows = table_of(s);
  EXPECT_EQ(rows[200], (std::vector<int>{5, 3, 0, -1}));
  EXPECT_EQ(rows[249], (std::vector<int>{5, 5, 1, 0}));
}

TEST(Tables, NoOperatorVertexGivesNoMarksAndNoRows) {
  for (AutomatonKind kind : {AutomatonKind::moore, AutomatonKind::mealy}) {
    SynthState s;
    EXPECT_FALSE(compute_structural_table(s, kind).fault);
    EXPECT_EQ(s.mark_count, 0);
    EXPECT_EQ(s.transition_count, 0);
    EXPECT_EQ(s.state_count, 0);
    EXPECT_EQ(s.pair_count, 0);
  }
}

TEST(Tables, ABuildReplacesATypedMatrix) {
  SynthState s = example_scheme();
  set_matrix(s, {{7, 8}, {8, 9}, {9, 7}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
  s.matrix_is_typed = true;
  compute_structural_table(s, AutomatonKind::mealy);
  EXPECT_EQ(s.transition_count, 3);
  EXPECT_EQ(s.matrix_rows[1], (PairRow{0, 1, 2}));
  EXPECT_FALSE(s.matrix_is_typed);
}

struct FaultCase {
  const char* what;
  SynthState state;
  SchemeFault fault;
};

TEST(Tables, SchemesThatAreNotWellFormedBuildNothing) {
  SynthState too_big = example_scheme();
  too_big.condition_of[9] = 99;
  const std::vector<FaultCase> cases = {
      {"successor 0", scheme({{1, 0, 2}, {2, 0, 0}}, {}), {SchemeFaultKind::bad_successor, 2}},
      {"successor past the count",
       scheme({{1, 0, 2}, {2, 0, 3}}, {}),
       {SchemeFaultKind::bad_successor, 2}},
      {"branch 0 past the count",
       scheme({{1, 0, 2}, {2, 0, 3}, {3, 9, 1}}, {{1, 3, 1}}),
       {SchemeFaultKind::bad_successor, 3}},
      {"conditional vertex without UV",
       scheme({{1, 0, 2}, {2, 0, 3}, {3, 4, 5}, {4, 0, 1}, {5, 0, 1}}, {}),
       {SchemeFaultKind::no_condition, 3}},
      {"condition index past 98", too_big, {SchemeFaultKind::condition_too_big, 9}},
  };
  for (const FaultCase& c : cases) {
    for (AutomatonKind kind : {AutomatonKind::moore, AutomatonKind::mealy}) {
      SynthState s = c.state;
      s.transition_count = 3;
      s.table_rows[1][1] = 42;
      const TableOutcome out = compute_structural_table(s, kind);
      ASSERT_TRUE(out.fault) << c.what;
      EXPECT_EQ(*out.fault, c.fault) << c.what;
      EXPECT_EQ(s.transition_count, 3) << c.what;
      EXPECT_EQ(s.table_rows[1][1], 42) << c.what;
      EXPECT_EQ(s.automaton_kind, AutomatonKind::none) << c.what;
    }
  }
}

TEST(NormalisePairs, SortsTargetsWithinASourceAndDropsDuplicatesAndSelfLoops) {
  SynthState s;
  set_matrix(s, {{2, 5}, {2, 3}, {2, 3}, {1, 1}});
  normalise_pairs(s);
  EXPECT_EQ(pairs_of(s), (Rows{{2, 3}, {2, 5}}));
  // The matrix itself is sorted and its repeated row marked with source 0.
  EXPECT_EQ(s.matrix_rows[1], (PairRow{0, 2, 3}));
  EXPECT_EQ(s.matrix_rows[2], (PairRow{0, 0, 3}));
  EXPECT_EQ(s.matrix_rows[3], (PairRow{0, 2, 5}));
}

TEST(NormalisePairs, RowsOfOneSourceApartAreOnlyExchangedInsideTheirRange) {
  SynthState s;
  // Source 1 has rows 1 and 3, so its range is rows 1-2: the smallest target there not above 9
  // is row 2's 4, but row 2 belongs to source 2: nothing moves. Then source 1 again at row 3.
  set_matrix(s, {{1, 9}, {2, 4}, {1, 2}});
  normalise_pairs(s);
  EXPECT_EQ(pairs_of(s), (Rows{{1, 9}, {2, 4}, {1, 2}}));
}

TEST(NormalisePairs, NoRows) {
  SynthState s;
  s.pair_count = 4;
  normalise_pairs(s);
  EXPECT_EQ(s.pair_count, 0);
}

}  // namespace
}  // namespace tabsynt
