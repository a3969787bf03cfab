// Input lines of M, UV and the matrix and the finish steps of the three inputs.
#include "tabsynt/core/graph_input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabsynt {
namespace {

struct LineCase {
  InputKind kind;
  std::string line;
  int row;
  std::vector<int> values;
};

std::ostream& operator<<(std::ostream& os, const LineCase& c) {
  return os << '"' << c.line << '"';
}

class ParseRowLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseRowLine, GivesTheRowAndItsValues) {
  const LineCase& c = GetParam();
  const RowLine parsed = parse_row_line(c.line, c.kind);
  EXPECT_FALSE(parsed.row_number_too_long);
  EXPECT_EQ(parsed.row, c.row);
  const std::vector<int> values(parsed.values.begin(), parsed.values.begin() + parsed.value_count);
  EXPECT_EQ(values, c.values);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseRowLine,
    ::testing::Values(
        LineCase{InputKind::m, "3 0 4", 3, {3, 0, 4}},
        LineCase{InputKind::m, "12,5,14", 12, {12, 5, 14}},
        LineCase{InputKind::m, "7:0:1", 7, {7, 0, 1}},
        LineCase{InputKind::matrix, "12 3 4", 12, {3, 4}},
        LineCase{InputKind::matrix, "125;10;2", 125, {10, 2}},
        // Two blanks: the second field takes the blank and the 1, the third " 4".
        LineCase{InputKind::m, "3  10 4", 3, {3, 1, 4}},
        // A two-digit field directly followed by a digit: 12 is kept, the 3 skipped.
        LineCase{InputKind::m, "3 0 123", 3, {3, 0, 12}},
        // A leading blank belongs to the first field.
        LineCase{InputKind::m, " 3 0 4", 3, {3, 0, 4}},
        LineCase{InputKind::uv, "2.6.3", 2, {2, 6, 3}},
        // Only as many fields as the line holds; the rest of the row keeps its values.
        LineCase{InputKind::m, "5", 5, {5}}, LineCase{InputKind::m, "4 9", 4, {4, 9}},
        // Fields past the row's columns are ignored.
        LineCase{InputKind::m, "4 9 9 8 7", 4, {4, 9, 9}},
        LineCase{InputKind::matrix, "7 1 2 3", 7, {1, 2}},
        // The fourth digit stands where the separator after the row number is expected.
        LineCase{InputKind::matrix, "1234 5 6", 123, {5, 6}},
        // A field that is not digits counts as 0, a minus sign included.
        LineCase{InputKind::m, "3 a 4", 3, {3, 0, 4}},
        LineCase{InputKind::m, "-1 2 3", 0, {0, 2, 3}},
        // An empty line addresses row 0.
        LineCase{InputKind::m, "", 0, {0}}, LineCase{InputKind::matrix, "251 1 2", 251, {1, 2}}));

// Stores typed lines as the input does.
void type_rows(SynthState& s, InputKind kind, std::initializer_list<const char*> lines) {
  for (const char* line : lines) store_row(s, kind, parse_row_line(line, kind));
}

TEST(ParseRowLineErrors, RowNumbersOfThreeDigitsAreTooLongForMAndUv) {
  EXPECT_TRUE(parse_row_line("100 0 2", InputKind::m).row_number_too_long);
  EXPECT_TRUE(parse_row_line("123", InputKind::uv).row_number_too_long);
  EXPECT_FALSE(parse_row_line("99 0 2", InputKind::m).row_number_too_long);
  EXPECT_FALSE(parse_row_line("100 0 2", InputKind::matrix).row_number_too_long);
}

TEST(FieldNumber, DigitsAfterLeadingBlanksOnly) {
  EXPECT_EQ(typed_number("07"), 7);
  EXPECT_EQ(typed_number(" 9"), 9);
  EXPECT_EQ(typed_number("  "), 0);
  EXPECT_EQ(typed_number("-1"), 0);
  EXPECT_EQ(typed_number("1x"), 0);
  EXPECT_EQ(typed_number("99"), 99);
}

TEST(StoreRow, KeepsTheColumnsTheLineHasNoFieldFor) {
  SynthState s;
  store_row(s, InputKind::m, parse_row_line("4 7 9", InputKind::m));
  store_row(s, InputKind::m, parse_row_line("4 0", InputKind::m));
  EXPECT_EQ(s.m_rows[4], (TripleRow{0, 4, 0, 9}));
  store_row(s, InputKind::matrix, parse_row_line("250 1 2", InputKind::matrix));
  EXPECT_EQ(s.matrix_rows[250], (PairRow{0, 1, 2}));
  // Row 0 and rows past the array are not stored.
  store_row(s, InputKind::m, parse_row_line("0 5 5", InputKind::m));
  store_row(s, InputKind::matrix, parse_row_line("999 5 5", InputKind::matrix));
  EXPECT_EQ(s.m_rows[0], (TripleRow{}));
  EXPECT_EQ(s.matrix_rows[0], (PairRow{}));
}

TEST(FinishM, CountIsTheLastRowTypedUnlessEarlierInputsWentFurther) {
  SynthState s;
  EXPECT_EQ(finish_m(s, 0), std::nullopt);  // only "@": nothing changes
  EXPECT_EQ(s.vertex_count, 0);
  // Row 12 typed before row 5: the count is 5.
  store_row(s, InputKind::m, parse_row_line("12 0 1", InputKind::m));
  store_row(s, InputKind::m, parse_row_line("5 0 1", InputKind::m));
  EXPECT_EQ(finish_m(s, 5), std::nullopt);
  EXPECT_EQ(s.vertex_count, 5);
  // A correction of row 2 keeps the count; one of row 12 raises it.
  EXPECT_EQ(finish_m(s, 2), std::nullopt);
  EXPECT_EQ(s.vertex_count, 5);
  EXPECT_EQ(finish_m(s, 12), std::nullopt);
  EXPECT_EQ(s.vertex_count, 12);
}

TEST(FinishM, FirstRowWithANumberAboveTheVertexCount) {
  SynthState s;
  for (int v = 1; v <= 12; ++v) s.m_rows[static_cast<std::size_t>(v)] = {0, Value(v), 0, 1};
  s.m_rows[5] = {0, 5, 0, 13};
  s.m_rows[7] = {0, 7, 14, 1};
  EXPECT_EQ(finish_m(s, 12), 5);
  EXPECT_EQ(s.vertex_count, 12);
}

TEST(FinishUv, ConditionsOfTheVerticesAndTheirNumber) {
  SynthState s;
  s.vertex_count = 6;
  type_rows(s, InputKind::uv, {"1 4 2", "2 6 3"});
  EXPECT_EQ(finish_uv(s, 2), std::nullopt);
  EXPECT_EQ(s.condition_of[4], 2);
  EXPECT_EQ(s.condition_of[6], 3);
  EXPECT_EQ(s.condition_count, 3);
  EXPECT_EQ(s.uv_count, 2);
}

TEST(FinishUv, ALaterRowWinsAndVertexZeroGetsNoCondition) {
  SynthState s;
  s.vertex_count = 6;
  type_rows(s, InputKind::uv, {"1 4 2", "2 4 5", "3 0 7"});
  EXPECT_EQ(finish_uv(s, 3), std::nullopt);
  EXPECT_EQ(s.condition_of[4], 5);
  EXPECT_EQ(s.condition_of[0], 0);
  EXPECT_EQ(s.condition_count, 5);
}

TEST(FinishUv, AVertexAboveTheVertexCountIsReportedWithItsRow) {
  SynthState s;
  s.vertex_count = 5;
  type_rows(s, InputKind::uv, {"1 3 1", "2 8 1"});
  EXPECT_EQ(finish_uv(s, 2), 2);
}

TEST(FinishMatrix, CopiesTheRowsToThePairsAndCountsTheStates) {
  SynthState s;
  type_rows(s, InputKind::matrix, {"1 1 3", "2 3 2", "3 2 1"});
  finish_matrix(s, 3);
  EXPECT_EQ(s.transition_count, 3);
  EXPECT_EQ(s.pair_count, 3);
  EXPECT_EQ(s.state_count, 3);
  EXPECT_EQ(s.pair_rows[2], (PairRow{0, 3, 2}));
  EXPECT_TRUE(s.matrix_is_typed);
}

}  // namespace
}  // namespace tabsynt
