/*
 * Follows a typed row of D from text to table: the line is split into a row number and a flat list
 * of numbers, which are then stored as pairs of column and weight in a CutState. The graph size
 * has to be set first, because it decides which columns are cleared and accepted. Clearing the
 * whole matrix and formatting one element for display are checked as well.
 */
#include "skival/core/adjacency.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skival {
namespace {

// Vertices count from 1, so element 0 is skipped. Columns past graph_size are left out, and a test
// that cares about them must read adjacency directly.
std::vector<int> row_of(const CutState& s, int r) {
  return std::vector<int>(s.adjacency[r].begin() + 1, s.adjacency[r].begin() + 1 + s.graph_size);
}

// Text that is no number reads as 0, and row 0 is later ignored by the store. A lone "4" yields
// one number, {0}, which the store rejects as an odd count.
TEST(SkivalMatrixRow, SplitsRowNumberAndPairs) {
  const struct {
    std::string_view line;
    int row;
    std::vector<int> numbers;
  } cases[] = {
      {"1 2 1 3 2", 1, {2, 1, 3, 2}},
      {"2,1,1,4,1", 2, {1, 1, 4, 1}},
      {"12 3 4", 12, {3, 4}},
      {"4", 4, {0}},  // one empty field beyond the end
      {"", 0, {0}},
      {"x 2 1", 0, {2, 1}},
      {"10;99:1", 10, {99, 1}},
  };
  for (const auto& c : cases) {
    const RowLine line = parse_matrix_row(c.line);
    EXPECT_EQ(line.row, c.row) << c.line;
    EXPECT_EQ(line.numbers, c.numbers) << c.line;
  }
}

TEST(SkivalMatrixRow, StoresTheExampleRowsOfFourVertices) {
  CutState s;
  s.graph_size = 4;
  const struct {
    std::string_view line;
    RowOutcome outcome;
    int row;
    std::vector<int> stored;
  } steps[] = {
      {"1 2 1 3 2", RowOutcome::stored, 1, {0, 1, 2, 0}},
      {"2,1,1,4,1", RowOutcome::stored, 2, {1, 0, 0, 1}},
      {"3 1 2", RowOutcome::stored, 3, {2, 0, 0, 0}},
      {"4 2 1", RowOutcome::stored, 4, {0, 1, 0, 0}},
      {"4 2 1 3", RowOutcome::odd_count, 4, {0, 0, 0, 0}},  // cleared before the count is known
      {"4", RowOutcome::odd_count, 4, {0, 0, 0, 0}},
      {"4 2 1", RowOutcome::stored, 4, {0, 1, 0, 0}},
      {"1 2 1 2 5", RowOutcome::stored, 1, {0, 5, 0, 0}},  // the later pair wins
      {"1 7 3 2 1", RowOutcome::stored, 1, {0, 1, 0, 0}},  // column 7 is no column of D
      {"1 0 3 3 1", RowOutcome::stored, 1, {0, 0, 1, 0}},  // nor is column 0
      {"0 1 1", RowOutcome::ignored, 1, {0, 0, 1, 0}},     // row 0: nothing changes
  };
  // The steps share one state and their order matters: the last one expects row 1 as the step
  // before it left it.
  for (const auto& step : steps) {
    EXPECT_EQ(store_matrix_row(s, parse_matrix_row(step.line)), step.outcome) << step.line;
    EXPECT_EQ(row_of(s, step.row), step.stored) << step.line;
  }
  // A store writes its own row and mirrors nothing: row 1 has since lost its edge to 2, yet row 2
  // keeps its 1 in column 1.
  EXPECT_EQ(row_of(s, 2), (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ(row_of(s, 3), (std::vector<int>{2, 0, 0, 0}));
}

TEST(SkivalMatrixRow, ClearsOnlyColumnsOfTheGraph) {
  CutState s;
  s.graph_size = 3;
  s.adjacency[2][4] = 9;  // left from a larger graph
  store_matrix_row(s, parse_matrix_row("2 1 5"));
  EXPECT_EQ(row_of(s, 2), (std::vector<int>{5, 0, 0}));
  EXPECT_EQ(s.adjacency[2][4], 9);
}

// Degrees, row maxima and pieces were worked out from the old matrix, so they may not outlive it.
TEST(SkivalMatrix, ClearingANewMatrixClearsResultsToo) {
  CutState s;
  s.graph_size = 2;
  s.adjacency[1][2] = s.adjacency[2][1] = 3;
  s.degree[1] = s.degree[2] = 3;
  s.row_maximum[1] = s.row_maximum[2] = 3;
  s.result_pieces[1][1] = 1;
  s.result_pieces[2][1] = 2;
  clear_matrix(s);
  EXPECT_EQ(s.adjacency[1][2] + s.adjacency[2][1], 0);
  EXPECT_EQ(s.degree[1] + s.degree[2] + s.row_maximum[1] + s.row_maximum[2], 0);
  EXPECT_EQ(s.result_pieces[1][1] + s.result_pieces[2][1], 0);
}

TEST(SkivalMatrix, ElementsAreTwoCharactersAndABlank) {
  EXPECT_EQ(matrix_element(0), " 0 ");
  EXPECT_EQ(matrix_element(7), " 7 ");
  EXPECT_EQ(matrix_element(12), "12 ");
}

}  // namespace
}  // namespace skival
