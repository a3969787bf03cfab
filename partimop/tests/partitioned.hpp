// Arrays M partitioned into subsets, for the tests and benchmarks of the pictures and the best
// widths.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "partimop/core/array_m.hpp"
#include "partimop/core/partition.hpp"

namespace partimop::testing {

struct Partitioned {
  ArrayM m;
  ConflictMatrix conflicts;
  SubsetTable subsets;
  bool done = false;  // what partition returned
};

inline Partitioned partitioned(const ArrayM& m, InputForm form = InputForm::compatibility) {
  Partitioned p;
  p.m = m;
  p.done = partition(p.m, form, p.conflicts, p.subsets);
  return p;
}

// Array M typed in the compatibility form: row i lists the yj (j < i) it conflicts with.
inline Partitioned partitioned(int n, const std::vector<std::pair<int, int>>& pairs,
                               InputForm form = InputForm::compatibility) {
  ArrayM m;
  m.set_n(n);
  std::array<int, kArraySize> used{};
  for (const auto& [i, j] : pairs)
    m.at(i, ++used[static_cast<std::size_t>(i)]) = static_cast<std::int16_t>(j);
  return partitioned(m, form);
}

// The course's example array, in the compatibility form.
inline Partitioned course_example() {
  ArrayM m;
  load_example(m);
  return partitioned(m);
}

}  // namespace partimop::testing
