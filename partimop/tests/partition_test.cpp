/*
 * Runs partition on small arrays and compares the subsets, sizes, code widths and checksums with
 * results worked out by hand. The operations are taken in the order y1 to yn, and each joins the
 * first subset in which it conflicts with no member, or opens a new one. Listed pairs are the
 * conflicts in the compatibility form and the only pairs without conflict in the inverse form. The
 * helpers turn the 1-based table into plain vectors, and Partitioned keeps the array and both
 * results so that a test can change the array and run again.
 */
#include "partimop/core/partition.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace partimop {
namespace {

using Subsets = std::vector<std::vector<int>>;

// The members of R1 … Rk.
Subsets subsets_of(const SubsetTable& t, int n) {
  Subsets out;
  for (int s = 1; s <= t.k; ++s) {
    std::vector<int> members;
    for (int j = 1; j <= n; ++j)
      if (t.member(s, j)) members.push_back(j);
    out.push_back(members);
  }
  return out;
}

std::vector<int> sizes(const SubsetTable& t) {
  std::vector<int> out;
  for (int s = 1; s <= t.k; ++s) out.push_back(t.size(s));
  return out;
}

std::vector<int> widths(const SubsetTable& t) {
  std::vector<int> out;
  for (int s = 1; s <= t.k; ++s) out.push_back(t.width(s));
  return out;
}

std::vector<int> checksums(const SubsetTable& t, int n) {
  std::vector<int> out;
  // A checksum of 1 means that yj is in exactly one subset, neither left out nor placed twice.
  for (int j = 1; j <= n; ++j) out.push_back(t.checksum(j));
  return out;
}

struct Partitioned {
  ArrayM m;
  ConflictMatrix conflicts;
  SubsetTable subsets;
  bool ok = false;
  Partitioned(int n, const std::vector<std::string>& lines,
              InputForm form = InputForm::compatibility) {
    m.set_n(n);
    for (const std::string& line : lines) store_row_line(m, line);
    ok = partition(m, form, conflicts, subsets);
  }
};

TEST(PartimopPartition, TheExampleGivesFourSubsets) {
  ArrayM m;
  load_example(m);
  ConflictMatrix conflicts;
  SubsetTable t;
  ASSERT_TRUE(partition(m, InputForm::compatibility, conflicts, t));
  // y9 conflicts with y7 in R1 and y8 in R2, so it opens R3. y17 lists y7, y8 and y9, which lie in
  // R1, R2 and R3, and so needs a fourth subset.
  EXPECT_EQ(t.k, 4);
  EXPECT_EQ(subsets_of(t, 18),
            (Subsets{{1, 3, 4, 6, 7, 13, 14, 15, 16}, {2, 5, 8, 11, 12}, {9, 10, 18}, {17}}));
  EXPECT_EQ(sizes(t), (std::vector<int>{9, 5, 3, 1}));
  EXPECT_EQ(widths(t), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(checksums(t, 18), std::vector<int>(18, 1));
  // The conflicts are exactly the listed pairs, e.g. y17 with y7, y8 and y9.
  EXPECT_EQ(conflicts.cells[17][7], 1);
  EXPECT_EQ(conflicts.cells[17][9], 1);
  EXPECT_EQ(conflicts.cells[17][10], 0);
}

TEST(PartimopPartition, ArraysWorkedByHand) {
  // In the case "five", y2 conflicts with y1 and opens R2, and y3 conflicts with both and opens
  // R3. y4 conflicts only with y3 and goes back to R1; y5 conflicts with y4 and y1, both in R1,
  // and joins y2. In "inverse four", y3 has no listed pair with y1 and opens R2, where y4 can
  // follow it because 4-3 is listed.
  const struct {
    std::string name;
    int n;
    InputForm form;
    std::vector<std::string> lines;
    Subsets want;
  } cases[] = {
      // y2-y1, y3-y1, y3-y2, y4-y3, y5-y4 and y5-y1 occur together.
      {"five",
       5,
       InputForm::compatibility,
       {"2 1", "3 1 2", "4 3", "5 4 1"},
       {{1, 4}, {2, 5}, {3}}},
      // Inverse: only y2-y1, y4-y2 and y4-y3 never occur together.
      {"inverse four", 4, InputForm::inverse, {"2 1", "4 2 3"}, {{1, 2}, {3, 4}}},
      // A chain y1-y2-y3-y4: alternate subsets.
      {"chain", 4, InputForm::compatibility, {"2 1", "3 2", "4 3"}, {{1, 3}, {2, 4}}},
      // All pairs compatible: one subset each.
      {"clique", 4, InputForm::compatibility, {"2 1", "3 1 2", "4 1 2 3"}, {{1}, {2}, {3}, {4}}},
      {"n = 1", 1, InputForm::compatibility, {}, {{1}}},
      {"no pairs", 6, InputForm::compatibility, {}, {{1, 2, 3, 4, 5, 6}}},
      {"no pairs inverse", 5, InputForm::inverse, {}, {{1}, {2}, {3}, {4}, {5}}},
      // Rows past n take no part.
      {"rows past n", 3, InputForm::compatibility, {"2 1", "4 1 2 3"}, {{1, 3}, {2}}},
  };
  for (const auto& c : cases) {
    Partitioned run(c.n, c.lines, c.form);
    EXPECT_TRUE(run.ok) << c.name;
    EXPECT_EQ(subsets_of(run.subsets, c.n), c.want) << c.name;
    EXPECT_EQ(checksums(run.subsets, c.n), std::vector<int>(static_cast<std::size_t>(c.n), 1))
        << c.name;
  }
}

TEST(PartimopPartition, SizesAndWidthsOfTheHandWorkedFive) {
  Partitioned run(5, {"2 1", "3 1 2", "4 3", "5 4 1"});
  // Two members already need two bits, because code 0 is kept free: the codes in use are 0, 1 and
  // 2.
  EXPECT_EQ(sizes(run.subsets), (std::vector<int>{2, 2, 1}));
  EXPECT_EQ(widths(run.subsets), (std::vector<int>{2, 2, 1}));
}

TEST(PartimopPartition, InverseFormWithNoPairsGivesWidthOneEverywhere) {
  // With no pair listed, all pairs conflict, which gives the largest number of subsets the array
  // allows, one for each of the 99 operations.
  Partitioned run(99, {}, InputForm::inverse);
  EXPECT_EQ(run.subsets.k, 99);
  EXPECT_EQ(sizes(run.subsets), std::vector<int>(99, 1));
  EXPECT_EQ(widths(run.subsets), std::vector<int>(99, 1));
  EXPECT_EQ(checksums(run.subsets, 99), std::vector<int>(99, 1));
}

TEST(PartimopPartition, SubsetWidthsAtTheirLimits) {
  const struct {
    int n;
    int width;
  } cases[] = {{1, 1},  {2, 2},  {3, 2},  {4, 3},  {7, 3},  {8, 4}, {15, 4},
               {16, 5}, {31, 5}, {32, 6}, {63, 6}, {64, 7}, {99, 7}};
  for (const auto& c : cases) {
    Partitioned run(c.n, {});  // no pairs: all in R1
    ASSERT_EQ(run.subsets.k, 1) << c.n;
    EXPECT_EQ(run.subsets.size(1), c.n);
    EXPECT_EQ(run.subsets.width(1), c.width) << c.n;
  }
}

TEST(PartimopPartition, FieldWidthOfEverySize) {
  for (int size = 0; size <= 99; ++size) {
    // The search starts at 1, so an empty subset still gets one bit.
    int want = 1;
    while ((1 << want) <= size) ++want;  // 2^width > size: the codes 0 … size fit
    EXPECT_EQ(field_width(size), want) << size;
  }
  EXPECT_EQ(field_width(0), 1);
  EXPECT_EQ(field_width(63), 6);
  EXPECT_EQ(field_width(64), 7);
}

TEST(PartimopPartition, NoCountGivesOneEmptySubset) {
  // Row 2 lies past n = 0 and is not looked at. R1 exists even without members, unlike in a
  // cleared table, where k is 0.
  Partitioned run(0, {"2 1"});
  EXPECT_TRUE(run.ok);
  EXPECT_EQ(run.subsets.k, 1);
  EXPECT_EQ(run.subsets.size(1), 0);
  EXPECT_EQ(run.subsets.width(1), 1);
}

TEST(PartimopPartition, EveryRunStartsAfresh) {
  Partitioned run(4, {"2 1", "3 1 2", "4 1 2 3"});
  ASSERT_EQ(run.subsets.k, 4);
  ASSERT_TRUE(partition(run.m, InputForm::compatibility, run.conflicts, run.subsets));
  EXPECT_EQ(subsets_of(run.subsets, 4), (Subsets{{1}, {2}, {3}, {4}}));
  // A corrected array: only the corrected pairs count.
  store_row_line(run.m, "3");
  store_row_line(run.m, "4");
  // The same conflict matrix and table are used again, so pairs left from the first run would keep
  // y3 and y4 out of R1.
  ASSERT_TRUE(partition(run.m, InputForm::compatibility, run.conflicts, run.subsets));
  EXPECT_EQ(run.subsets.k, 2);
  EXPECT_EQ(subsets_of(run.subsets, 4), (Subsets{{1, 3, 4}, {2}}));
  EXPECT_EQ(run.subsets.at(7, 1), 0);  // the old run's widths row is gone
  // The same array in the inverse form.
  ASSERT_TRUE(partition(run.m, InputForm::inverse, run.conflicts, run.subsets));
  // Only y2-y1 is still listed, so in this form it is the one pair that may share a subset.
  EXPECT_EQ(subsets_of(run.subsets, 4), (Subsets{{1, 2}, {3}, {4}}));
}

TEST(PartimopPartition, ClearedSubsetsAreAnEmptyResult) {
  Partitioned run(5, {"2 1"});
  clear_subsets(run.subsets);
  EXPECT_EQ(run.subsets.k, 0);
  ConflictMatrix c;
  // Clearing sets the cells to what an unlisted pair means in the given form: 1, a conflict, for
  // inverse and 0 for compatibility. The second call on the same matrix shows that old ones are
  // overwritten.
  clear_conflicts(c, InputForm::inverse);
  EXPECT_EQ(c.cells[99][0], 1);
  clear_conflicts(c, InputForm::compatibility);
  EXPECT_EQ(c.cells[5][3], 0);
}

}  // namespace
}  // namespace partimop
