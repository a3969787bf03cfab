// The least total field width over every partition of the micro-operations into subsets without
// a conflict inside: found by a search with pruning for up to 20 micro-operations, bounded from
// below otherwise.
#pragma once

#include <vector>

#include "partimop/core/partition.hpp"

namespace partimop {

inline constexpr int kExactWidthOperations = 20;

// The total width of the fields of the partition: the widths of R1 … Rk.
int total_width(const SubsetTable& subsets);

struct BestWidths {
  bool exact = false;  // false: total is a lower bound
  int total = 0;
  // Exact and below upper_bound only: one partition with that total (empty when the bound is
  // already the least).
  std::vector<std::vector<int>> subsets;
};

// Over y1 … yn and the conflicts (entry [i][j], j < i); upper_bound is a total some partition
// reaches (the first-fit partition's), which the search starts from. Exact when n <=
// kExactWidthOperations. Otherwise the bound: a set of pairwise conflicting micro-operations
// needs as many subsets, and m subsets of n members cost at least the least sum of widths of m
// sizes adding up to n.
BestWidths best_widths(int n, const ConflictMatrix& conflicts, int upper_bound);

}  // namespace partimop
