/*
 * Rebuilds the conflict matrix and the subset table from array M on every call, discarding their
 * old contents. The subsets are chosen first; the checksum, size and width rows come after, since
 * their positions depend on the final k.
 */
#include "partimop/core/partition.hpp"

#include <algorithm>

namespace partimop {

int field_width(int size) {
  // Size 3 stops at width 2, as 3 >> 2 is 0; size 4 goes on to width 3.
  int width = 1;
  while ((size >> width) != 0) ++width;
  return width;
}

void clear_conflicts(ConflictMatrix& conflicts, InputForm form) {
  const std::int16_t base = form == InputForm::compatibility ? 0 : 1;
  for (auto& row : conflicts.cells) row.fill(base);
}

void clear_subsets(SubsetTable& subsets) {
  for (auto& row : subsets.cells) row.fill(0);
  subsets.k = 0;
}

bool partition(const ArrayM& m, InputForm form, ConflictMatrix& conflicts, SubsetTable& subsets) {
  const int n = std::clamp(m.n(), 0, kMaxOperations);
  clear_conflicts(conflicts, form);
  clear_subsets(subsets);
  // In the compatibility form the listed pairs are the conflicts; in the inverse form the matrix
  // starts full of conflicts and the listed pairs lift them.
  const std::int16_t listed = form == InputForm::compatibility ? 1 : 0;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      conflicts.cells[i][std::clamp<int>(m.at(i, j), 0, kMaxOperations)] = listed;

  // First fit: every yi goes into the lowest-numbered subset that holds none of its partners.
  auto fits = [&](int i, int s) {
    // Columns from i on are still 0 in every subset, so only partners already placed can keep yi
    // out.
    for (int j = 1; j <= n; ++j)
      if (conflicts.cells[i][j] == 1 && subsets.at(s, j) == 1) return false;
    return true;
  };
  subsets.at(1, 1) = 1;
  int k = 1;
  for (int i = 2; i <= n; ++i) {
    int s = 1;
    while (!fits(i, s)) ++s;  // an empty subset always fits, so s <= k + 1 <= i
    subsets.at(s, i) = 1;
    k = std::max(k, s);
  }
  subsets.k = k;

  bool counted_once = true;
  for (int j = 1; j <= n; ++j) {
    int count = 0;
    for (int s = 1; s <= k; ++s) count += subsets.at(s, j);
    subsets.at(k + 1, j) = static_cast<std::int16_t>(count);
    counted_once = counted_once && count <= 1;
  }
  for (int s = 1; s <= k; ++s) {
    int size = 0;
    for (int j = 1; j <= n; ++j) size += subsets.at(s, j);
    subsets.at(k + 2, s) = static_cast<std::int16_t>(size);
    subsets.at(k + 3, s) = static_cast<std::int16_t>(field_width(size));
  }
  return counted_once;
}

}  // namespace partimop
