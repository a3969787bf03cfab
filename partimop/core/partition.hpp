// The partition of the micro-operations y1 … yn into subsets R1 … Rk of mutually incompatible
// ones, first fit in the order of their numbers, with the checksum row, the sizes and the field
// widths.
#pragma once

#include <array>
#include <cstdint>

#include "partimop/core/array_m.hpp"

namespace partimop {

// Entry [i][j] = 1: yi and yj must not share a subset. Only 1 <= j < i <= n is consulted;
// column 0 takes the empty places of array M.
struct ConflictMatrix {
  std::array<std::array<std::int16_t, kArraySize>, kArraySize> cells{};
};

// Every micro-operation may need a subset of its own, so the table has room for 99 subsets and
// the four rows after them.
inline constexpr int kMaxSubsets = kMaxOperations;
inline constexpr int kSubsetRows = kMaxSubsets + 4;

// With k subsets: rows 1 … k the membership (column c is 1 when yc belongs to Rrow), row k+1 the
// checksum row (how many subsets hold yc), row k+2 the sizes, row k+3 the field widths, row k+4
// the listing cursors of the fields (columns 1 … k).
struct SubsetTable {
  std::array<std::array<std::int16_t, kArraySize>, kSubsetRows + 1> cells{};  // rows 1 … 103
  int k = 0;

  std::int16_t& at(int row, int column) { return cells[row][column]; }
  std::int16_t at(int row, int column) const { return cells[row][column]; }
  bool member(int s, int c) const { return at(s, c) == 1; }
  int checksum(int c) const { return at(k + 1, c); }
  int size(int s) const { return at(k + 2, s); }
  int width(int s) const { return at(k + 3, s); }
  std::int16_t& cursor(int s) { return at(k + 4, s); }
};

// The bits a field needs for the codes 0 … size: 1 for sizes 0 and 1, 2 for 2-3, 3 for 4-7, …,
// 6 for 32-63 and on by the same rule, 7 for 64-99.
int field_width(int size);

// Every entry to the base value of the form: 0 for the compatibility form, 1 for the inverse.
void clear_conflicts(ConflictMatrix& conflicts, InputForm form);
// Every entry to 0, k = 0 (no subsets: an empty result).
void clear_subsets(SubsetTable& subsets);

// Rebuilds the conflicts and the subsets from array M, its n and its form alone. false when a
// micro-operation lands in more than one subset (an internal failure; the checksum row shows it).
bool partition(const ArrayM& m, InputForm form, ConflictMatrix& conflicts, SubsetTable& subsets);

}  // namespace partimop
