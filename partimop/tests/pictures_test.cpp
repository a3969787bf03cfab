// The picture of the conflicts and the subsets, read back by Graphviz and compared with the
// partition, and the least total field width beside the first-fit partition's.
#include "partimop/core/pictures.hpp"

#include <gtest/gtest.h>

#include "partimop/core/best_widths.hpp"
#include "partimop/tests/partitioned.hpp"
#include "pictures/dot.hpp"
#include "pictures/tests/picture_checks.hpp"

namespace partimop {
namespace {

using pictures::testing::check_picture;
using pictures::testing::edge_list;
using pictures::testing::EdgeList;

using testing::course_example;
using testing::Partitioned;
using testing::partitioned;

// Whether no two members of any subset conflict and every yi is in exactly one.
bool is_partition(const Partitioned& p, const std::vector<std::vector<int>>& subsets) {
  std::array<int, kArraySize> seen{};
  for (const std::vector<int>& subset : subsets)
    for (const int a : subset) {
      ++seen[static_cast<std::size_t>(a)];
      for (const int b : subset)
        if (a > b &&
            p.conflicts.cells[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] == 1)
          return false;
    }
  for (int i = 1; i <= p.m.n(); ++i)
    if (seen[static_cast<std::size_t>(i)] != 1) return false;
  return true;
}

int widths_of(const std::vector<std::vector<int>>& subsets) {
  int total = 0;
  for (const std::vector<int>& s : subsets) total += field_width(static_cast<int>(s.size()));
  return total;
}

// The course's example: R1 … R4 of 9, 5, 3 and 1 members as clusters, one edge per listed pair.
TEST(PartitionPicture, TheCourseExample) {
  const Partitioned p = course_example();
  EXPECT_TRUE(p.done);
  const pictures::ReadGraph g = check_picture(partition_dot(p.m.n(), p.conflicts, p.subsets));
  EXPECT_FALSE(g.directed);
  EXPECT_EQ(g.nodes.size(), 18u);
  using Members = std::vector<std::string>;
  EXPECT_EQ(g.clusters,
            (std::map<std::string, Members>{
                {"cluster_field1", {"y1", "y13", "y14", "y15", "y16", "y3", "y4", "y6", "y7"}},
                {"cluster_field2", {"y11", "y12", "y2", "y5", "y8"}},
                {"cluster_field3", {"y10", "y18", "y9"}},
                {"cluster_field4", {"y17"}}}));
  EdgeList want;
  for (int j = 1; j <= 18; ++j)
    for (int i = j + 1; i <= 18; ++i)
      for (int c = 1; c < kArraySize && p.m.at(i, c) != 0; ++c)
        if (p.m.at(i, c) == j) want.emplace_back("y" + std::to_string(j), "y" + std::to_string(i));
  EXPECT_EQ(edge_list(g), want);
  EXPECT_EQ(g.nodes.at("y17").at("fillcolor"), pictures::palette_colour(4));
}

TEST(PartitionPicture, InverseFormJoinsEveryPairNotListed) {
  const Partitioned p = partitioned(3, {{3, 1}}, InputForm::inverse);
  EXPECT_TRUE(p.done);
  const pictures::ReadGraph g = check_picture(partition_dot(3, p.conflicts, p.subsets));
  EXPECT_EQ(edge_list(g), (EdgeList{{"y1", "y2"}, {"y2", "y3"}}));
  EXPECT_EQ(g.clusters.at("cluster_field1"), (std::vector<std::string>{"y1", "y3"}));
}

// y3 and y4 both conflict with y1. First fit: R1 = {y1, y2}, R2 = {y3, y4}, 2 + 2 bits. Better:
// {y1} and {y2, y3, y4}, 1 + 2 bits.
TEST(BestWidths, WhereFirstFitIsNotOptimal) {
  const Partitioned p = partitioned(4, {{3, 1}, {4, 1}});
  EXPECT_TRUE(p.done);
  EXPECT_EQ(total_width(p.subsets), 4);
  const BestWidths best = best_widths(4, p.conflicts, total_width(p.subsets));
  EXPECT_TRUE(best.exact);
  EXPECT_EQ(best.total, 3);
  EXPECT_TRUE(is_partition(p, best.subsets));
  EXPECT_EQ(widths_of(best.subsets), 3);
}

// Three micro-operations without conflicts: one field of three members, 2 bits; any split needs
// two fields of at least 1 bit each. Three pairwise conflicts: three fields of 1 bit, no other way.
TEST(BestWidths, WhereFirstFitIsOptimal) {
  for (const auto& pairs : {std::vector<std::pair<int, int>>{},
                            std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {3, 2}}}) {
    const Partitioned p = partitioned(3, pairs);
    EXPECT_TRUE(p.done);
    const BestWidths best = best_widths(3, p.conflicts, total_width(p.subsets));
    EXPECT_TRUE(best.exact);
    EXPECT_EQ(best.total, total_width(p.subsets));
    EXPECT_TRUE(best.subsets.empty());  // nothing beats first fit
  }
}

// The course's example: first fit needs 4 + 3 + 2 + 1 = 10 bits; the search finds a partition of
// 9, checked here member by member.
TEST(BestWidths, TheCourseExampleHasABetterPartition) {
  const Partitioned p = course_example();
  EXPECT_TRUE(p.done);
  EXPECT_EQ(total_width(p.subsets), 10);
  const BestWidths best = best_widths(18, p.conflicts, 10);
  EXPECT_TRUE(best.exact);
  EXPECT_EQ(best.total, 9);
  EXPECT_TRUE(is_partition(p, best.subsets));
  EXPECT_EQ(widths_of(best.subsets), 9);
}

// Above 20: a lower bound. 21 pairwise conflicting micro-operations (the inverse form with no pair
// listed) need 21 fields of 1 bit; 25 without conflicts need at least one field of 25: 5 bits.
TEST(BestWidths, LowerBoundAboveTwenty) {
  const Partitioned all = partitioned(21, {}, InputForm::inverse);
  EXPECT_TRUE(all.done);
  const BestWidths apart = best_widths(21, all.conflicts, total_width(all.subsets));
  EXPECT_FALSE(apart.exact);
  EXPECT_EQ(apart.total, 21);
  const Partitioned none = partitioned(25, {});
  EXPECT_TRUE(none.done);
  const BestWidths together = best_widths(25, none.conflicts, total_width(none.subsets));
  EXPECT_FALSE(together.exact);
  EXPECT_EQ(together.total, 5);
  EXPECT_EQ(best_widths(0, none.conflicts, 1).total, 1);
}

}  // namespace
}  // namespace partimop
