/*
 * Checks how the members of a partitioned SubsetTable receive binary codes and how those codes are
 * laid out as text tables. Arrays are first run through partition, either the example or one built
 * by table_of_sizes for chosen subset sizes. Code 0 of a field is its NOP, and the members take 1,
 * 2, 3 and so on in increasing order. next_member walks a subset with a cursor kept in the table
 * itself, so reset_cursors must come before a fresh walk.
 */
#include "partimop/core/codes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace partimop {
namespace {

std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

struct Example {
  ArrayM m;
  ConflictMatrix conflicts;
  SubsetTable subsets;
  Example() {
    load_example(m);
    partition(m, InputForm::compatibility, conflicts, subsets);
  }
};

// k subsets of the given sizes: no pairs conflict inside a subset; every member of subset s
// conflicts with one member of each earlier subset, so first fit opens them in order.
SubsetTable table_of_sizes(const std::vector<int>& sizes) {
  // With sizes 2 and 1 the lines are "1", "2" and "3 1". y1 and y2 share R1, and y3 conflicts with
  // y1, so it opens R2. The numbers run on across subsets, so the sizes may add up to at most 99.
  ArrayM m;
  int n = 0;
  std::vector<int> firsts;
  for (int size : sizes) {
    for (int i = 0; i < size; ++i) {
      ++n;
      std::string line = std::to_string(n);
      for (int first : firsts) line += " " + std::to_string(first);
      store_row_line(m, line);
    }
    // The first member is recorded only after its whole subset is typed; earlier, the later
    // members would list it and conflict within their own subset.
    firsts.push_back(n - size + 1);
  }
  m.set_n(n);
  ConflictMatrix conflicts;
  SubsetTable t;
  partition(m, InputForm::compatibility, conflicts, t);
  return t;
}

TEST(PartimopCodes, CodeDigitsInTheFieldsWidth) {
  Example e;  // widths 4, 3, 2, 1
  const struct {
    int s, c;
    std::string digits;
  } cases[] = {{1, 0, "0000"}, {1, 1, "0001"}, {1, 5, "0101"}, {1, 9, "1001"}, {2, 0, "000"},
               {2, 5, "101"},  {3, 3, "11"},   {4, 0, "0"},    {4, 1, "1"}};
  for (const auto& c : cases) {
    EXPECT_EQ(code_text(e.subsets, c.s, c.c), c.digits) << c.s << " " << c.c;
    const CodeDigits d = code_digits(e.subsets, c.s, c.c);
    for (int i = e.subsets.width(c.s) + 1; i <= kMaxCodeDigits; ++i) EXPECT_EQ(d[i], 0);
  }
}

TEST(PartimopCodes, SevenDigitsForAFieldOfNinetyNine) {
  const SubsetTable t = table_of_sizes({99});
  // 99 is 64 + 32 + 2 + 1. The next two codes lie on either side of the seventh digit: 63 does not
  // need it but keeps a leading zero.
  EXPECT_EQ(code_text(t, 1, 99), "1100011");
  EXPECT_EQ(code_text(t, 1, 64), "1000000");
  EXPECT_EQ(code_text(t, 1, 63), "0111111");
}

TEST(PartimopCodes, MembersTakeTheCodesInIncreasingOrder) {
  Example e;
  reset_cursors(e.subsets);
  std::vector<int> r3;
  for (int c = 1; c <= 3; ++c) r3.push_back(next_member(e.subsets, 18, 3));
  EXPECT_EQ(r3, (std::vector<int>{9, 10, 18}));
  EXPECT_EQ(next_member(e.subsets, 18, 3), 0);  // none left
  // Each subset has its own cursor, so R4 still yields its member after R3 has run out.
  EXPECT_EQ(next_member(e.subsets, 18, 4), 17);
  reset_cursors(e.subsets);
  EXPECT_EQ(next_member(e.subsets, 18, 3), 9);
}

TEST(PartimopCodes, OperationNames) {
  EXPECT_EQ(operation_name(1), "y01");
  EXPECT_EQ(operation_name(9), "y09");
  EXPECT_EQ(operation_name(10), "y10");
  EXPECT_EQ(operation_name(99), "y99");
}

TEST(PartimopCodes, MembershipAndChecksumDigitsOfTheExample) {
  Example e;
  // Digit j is 1 when yj belongs to the subset. Across the four strings each position has a single
  // 1, which is why the checksum below is all ones.
  EXPECT_EQ(membership_digits(e.subsets, 18, 1), "101101100000111100");
  EXPECT_EQ(membership_digits(e.subsets, 18, 2), "010010010011000000");
  EXPECT_EQ(membership_digits(e.subsets, 18, 3), "000000001100000001");
  EXPECT_EQ(membership_digits(e.subsets, 18, 4), "000000000000000010");
  EXPECT_EQ(checksum_digits(e.subsets, 18), std::string(18, '1'));
  EXPECT_EQ(largest_size(e.subsets), 9);
}

TEST(PartimopCodes, TheNamedTableOfTheExampleLineByLine) {
  Example e;
  const CodeTable t = named_code_table(e.subsets, 18);
  EXPECT_EQ(t.header, "        Y1" + blanks(7) + " Y2" + blanks(6) + " Y3" + blanks(5) + " Y4");
  EXPECT_EQ(t.nop_row, "    NOP 0000  NOP 000  NOP 00  NOP 0");
  // A field end is the length of the row up to and including that field: "    NOP 0000" is 12
  // characters, and "  NOP 000" adds 9 to make 21.
  EXPECT_EQ(t.field_ends, (std::vector<std::size_t>{12, 21, 29, 36}));
  // A field without the code is its width + 4 blanks.
  const std::vector<std::string> rows = {
      "    y01 0001  y02 001  y09 01  y17 1",
      "    y03 0010  y05 010  y10 10" + blanks(2 + 5),
      "    y04 0011  y08 011  y18 11" + blanks(2 + 5),
      "    y06 0100  y11 100" + blanks(2 + 6) + blanks(2 + 5),
      "    y07 0101  y12 101" + blanks(2 + 6) + blanks(2 + 5),
      "    y13 0110" + blanks(2 + 7) + blanks(2 + 6) + blanks(2 + 5),
      "    y14 0111" + blanks(2 + 7) + blanks(2 + 6) + blanks(2 + 5),
      "    y15 1000" + blanks(2 + 7) + blanks(2 + 6) + blanks(2 + 5),
      "    y16 1001" + blanks(2 + 7) + blanks(2 + 6) + blanks(2 + 5),
  };
  EXPECT_EQ(t.code_rows, rows);
  // A second table starts from the first member again.
  EXPECT_EQ(named_code_table(e.subsets, 18).code_rows, rows);
}

TEST(PartimopCodes, TheCompactTableOfTenFields) {
  // Sizes 3, 1, … 1: widths 2, then 1.
  const SubsetTable t = table_of_sizes({3, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  ASSERT_EQ(t.k, 10);
  const CodeTable c = compact_code_table(t);
  EXPECT_EQ(c.header, "        Y1   Y2  Y3  Y4  Y5  Y6  Y7  Y8  Y9  Y10");
  EXPECT_EQ(c.nop_row, "  NOP   00   0   0   0   0   0   0   0   0    0");
  // A field of width 1 takes four characters here, but the tenth takes five because its heading
  // Y10 is one character longer, hence the step from 42 to 47.
  EXPECT_EQ(c.field_ends, (std::vector<std::size_t>{10, 14, 18, 22, 26, 30, 34, 38, 42, 47}));
  EXPECT_EQ(c.code_rows, (std::vector<std::string>{
                             "        01   1   1   1   1   1   1   1   1    1",
                             "        10" + std::string(8 * 4 + 5, ' '),
                             "        11" + std::string(8 * 4 + 5, ' '),
                         }));
}

TEST(PartimopCodes, AnEmptyResultHasNoFields) {
  // No partition has filled this table, so it has no subsets. The checksum is then empty too, not
  // five zeros, although n is 5.
  SubsetTable t;
  for (const CodeTable& c : {named_code_table(t, 5), compact_code_table(t)}) {
    EXPECT_EQ(c.header, "");
    EXPECT_EQ(c.nop_row, "");
    EXPECT_TRUE(c.code_rows.empty());
    EXPECT_TRUE(c.field_ends.empty());
  }
  EXPECT_EQ(checksum_digits(t, 5), "");
}

}  // namespace
}  // namespace partimop
