/*
 * Types lines into an ArrayM and checks how the array is filled, read back, validated, listed and
 * cleared. A line goes through store_row_line, which answers stored, ignored or finish, and
 * row_entries then reads the row back. Row 0 is stored like other rows, but its column 1 is the
 * count n. check_rows looks no further than row n, so with_n sets the count beside the typed
 * lines. Each test builds its own array, so the order of the tests does not matter.
 */
#include "partimop/core/array_m.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace partimop {
namespace {

// Columns 1 … 99 of a row, up to its last non-zero entry.
std::vector<int> row_entries(const ArrayM& m, int row) {
  std::vector<int> entries;
  // Zeros between entries stay, since they mark empty places: "6 x 3" reads back as 0, 3. Zeros at
  // the end look the same as unused columns and are cut, so "3 1,,2" reads back as 1 alone.
  for (int j = 1; j <= kMaxOperations; ++j) entries.push_back(m.at(row, j));
  while (!entries.empty() && entries.back() == 0) entries.pop_back();
  return entries;
}

TEST(PartimopRowLine, StoresTheEntriesOfTheRowItNames) {
  const struct {
    std::string line;
    int row;
    std::vector<int> entries;
  } cases[] = {
      {"9 7 8", 9, {7, 8}},
      {"17 7 8 9", 17, {7, 8, 9}},
      {"5", 5, {}},
      {"12,3;11", 12, {3, 11}},
      {"9.7:8", 9, {7, 8}},
      {"0 18", 0, {18}},      // row 0: n
      {"4 1  2", 4, {1, 2}},  // " 2": a leading blank is allowed
      {"3 1,,2", 3, {1}},     // ",2" is not a number: an empty place
      {"6 x 3", 6, {0, 3}},   // "x" is not a number
      {"7 -3 4", 7, {0, 4}},  // a negative entry is an empty place
      {"8 +2", 8, {2}},
      {" 5 1", 5, {1}},          // row " 5"
      {"7 12345", 7, {12, 45}},  // two characters, then the separator's place, then two
      {"99 1 2 3 4 5 6 7 8 9", 99, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    ArrayM m;
    // All 99 columns are filled first to show that storing also clears the rest of the row: a 55
    // left behind "9 7 8" would turn up after the 8.
    for (int j = 1; j <= kMaxOperations; ++j) m.at(c.row, j) = 55;  // an old version of the row
    EXPECT_EQ(store_row_line(m, c.line), LineKind::stored) << c.line;
    EXPECT_EQ(row_entries(m, c.row), c.entries) << c.line;
  }
}

TEST(PartimopRowLine, LinesWithoutATypedRowNumberAreIgnored) {
  for (std::string line : {"", "x 5", "-5 3", "-1", "  3 4", "a", "5x 3", ";1 2"}) {
    ArrayM m;
    for (auto& row : m.cells) row.fill(7);
    const ArrayM before = m;
    EXPECT_EQ(store_row_line(m, line), LineKind::ignored) << '"' << line << '"';
    EXPECT_EQ(m.cells, before.cells) << line;
  }
}

TEST(PartimopRowLine, AnAtSignAnywhereFinishesAndStoresNothing) {
  for (std::string line : {"@", "3 1@", "@3 1", "0 18 @"}) {
    ArrayM m;
    // The preset cell and count are what "3 1@" and "0 18 @" would overwrite if the text before
    // the sign were stored.
    m.at(3, 1) = 2;
    m.set_n(5);
    EXPECT_EQ(store_row_line(m, line), LineKind::finish) << line;
    EXPECT_EQ(m.at(3, 1), 2);
    EXPECT_EQ(m.n(), 5);
  }
}

TEST(PartimopRowLine, ARowTypedTwiceKeepsOnlyTheSecondVersion) {
  ArrayM m;
  store_row_line(m, "9 7 8");
  store_row_line(m, "9 3");
  EXPECT_EQ(row_entries(m, 9), (std::vector<int>{3}));
}

TEST(PartimopRowLine, EntriesPastTheNinetyNinthAreDropped) {
  std::string line = "99";
  // Comma and blank alternate as separators, and 120 entries are 21 more than the row takes. The
  // checks on row 98 and on column 0 look for writes outside columns 1 to 99.
  for (int j = 1; j <= 120; ++j) line += j % 2 == 0 ? " 4" : ",4";
  ArrayM m;
  m.at(98, 1) = 6;
  EXPECT_EQ(store_row_line(m, line), LineKind::stored);
  EXPECT_EQ(row_entries(m, 99), std::vector<int>(99, 4));
  EXPECT_EQ(m.at(98, 1), 6);
  EXPECT_EQ(m.at(99, 0), 0);
}

TEST(PartimopRowLine, TheCountRowSetsNAndItsScratchCells) {
  ArrayM m;
  store_row_line(m, "0 18");
  EXPECT_EQ(m.n(), 18);
  store_row_line(m, "0 7 3");
  EXPECT_EQ(m.n(), 7);
  EXPECT_EQ(m.at(0, 2), 3);
  store_row_line(m, "0");
  EXPECT_EQ(m.n(), 0);
}

ArrayM with_n(int n, const std::vector<std::string>& lines) {
  ArrayM m;
  m.set_n(n);
  for (const std::string& line : lines) store_row_line(m, line);
  return m;
}

TEST(PartimopCheckRows, ReportsTheFirstFailingRowOverflowBeforeValues) {
  // Row i has room for i - 1 entries, with values from 1 to i - 1. Row 3 with 1 2 1 has three
  // entries for two places, an overflow; with 5, or its own number 3, the count fits but the value
  // does not. Within one kind of failure the lowest row is reported, whatever the typing order.
  const struct {
    int n;
    std::vector<std::string> lines;
    RowCheck want;
  } cases[] = {
      {18, {"3 1 2"}, {RowCheck::passed, 0}},
      {18, {"3 1 2 1"}, {RowCheck::overflow, 3}},
      {18, {"3 5"}, {RowCheck::wrong_entry, 3}},
      {18, {"3 3"}, {RowCheck::wrong_entry, 3}},
      {18, {"1 1"}, {RowCheck::overflow, 1}},
      {0, {"3 5"}, {RowCheck::no_count, 0}},
      // The overflow of row 5 is found before the wrong entry of row 2.
      {18, {"2 5", "5 1 2 3 4 1"}, {RowCheck::overflow, 5}},
      {18, {"6 9", "4 7"}, {RowCheck::wrong_entry, 4}},
      {18, {"6 1 2 3 4 5 6", "4 1 2 3 4"}, {RowCheck::overflow, 4}},
      // Rows past n are not checked.
      {5, {"6 9 9 9 9 9 9 9"}, {RowCheck::passed, 0}},
      {18, {"18 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17"}, {RowCheck::passed, 0}},
      {18, {"18 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 1"}, {RowCheck::overflow, 18}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(check_rows(with_n(c.n, c.lines)), c.want) << c.lines.front() << " n=" << c.n;
  }
}

TEST(PartimopCheckRows, TheExamplePasses) {
  ArrayM m;
  load_example(m);
  EXPECT_EQ(check_rows(m), (RowCheck{RowCheck::passed, 0}));
}

TEST(PartimopArrayM, RowListings) {
  ArrayM m;
  load_example(m);
  store_row_line(m, "4 3 x 1");
  EXPECT_EQ(row_listing(m, 9), "09  07 08 ");
  EXPECT_EQ(row_listing(m, 13), "13  11 12 ");
  EXPECT_EQ(row_listing(m, 1), "01  ");
  EXPECT_EQ(row_listing(m, 4), "04  03 01 ");  // the empty place is left out
}

TEST(PartimopArrayM, ClearingEmptiesEveryRowAndTheCount) {
  ArrayM m;
  load_example(m);
  // The example ends at row 18, so the far corner is set too, to show that clearing does not stop
  // at n.
  m.at(99, 99) = 4;
  clear_array_m(m);
  EXPECT_EQ(m.n(), 0);
  for (int i = 0; i < kArraySize; ++i)
    for (int j = 0; j < kArraySize; ++j) ASSERT_EQ(m.at(i, j), 0) << i << "," << j;
}

TEST(PartimopArrayM, TheExampleHoldsItsFifteenRows) {
  ArrayM m;
  load_example(m);
  EXPECT_EQ(m.n(), 18);
  // The first element only fills index 0, so that want[i] belongs to row i.
  const std::vector<std::vector<int>> want = {{},   {},   {1},    {2},       {},      {4}, {5},
                                              {},   {7},  {7, 8}, {5, 6},    {1},     {3}, {11, 12},
                                              {10}, {12}, {12},   {7, 8, 9}, {12, 13}};
  for (int i = 1; i <= 18; ++i)
    EXPECT_EQ(row_entries(m, i), want[static_cast<std::size_t>(i)]) << i;
  for (int i = 19; i <= 99; ++i) EXPECT_TRUE(row_entries(m, i).empty()) << i;
}

}  // namespace
}  // namespace partimop
