// What the partition and the tables of codes must give for any array M the input can hold: every
// micro-operation y1 … yn in exactly one subset, no two of a subset incompatible, each one in the
// first subset it fits (first fit), the sizes, widths and checksum row that the listings show,
// and codes that tell the members of a field apart.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "proof/fuzzing/expect.hpp"
#include "partimop/core/array_m.hpp"
#include "partimop/core/codes.hpp"
#include "partimop/core/partition.hpp"

namespace partimop::fuzzing {

// Whether yi and yj (j < i) must not share a subset: row i of M lists j among its n places, and
// the form says whether that makes them compatible or not.
inline bool incompatible(const ArrayM& m, InputForm form, int i, int j) {
  bool listed = false;
  for (int c = 1; c <= m.n(); ++c) listed = listed || m.at(i, c) == j;
  return listed == (form == InputForm::compatibility);
}

inline void expect_sound_codes(SubsetTable& subsets, int n) {
  using ::fuzz::expect;
  const CodeTable named = named_code_table(subsets, n);
  const CodeTable compact = compact_code_table(subsets);
  expect(static_cast<int>(named.code_rows.size()) == largest_size(subsets) &&
             compact.code_rows.size() == named.code_rows.size(),
         "a code row for every code of the largest field");
  for (int s = 1; s <= subsets.k; ++s) {
    std::set<std::string> codes;
    for (int c = 0; c <= subsets.size(s); ++c) {
      const std::string code = code_text(subsets, s, c);
      expect(static_cast<int>(code.size()) == subsets.width(s), "a code of its field's width");
      expect(code.find_first_not_of("01") == std::string::npos, "a code of binary digits");
      expect(codes.insert(code).second, "every member and NOP its own code");
    }
  }
  // The named table hands out every member of a field once, in order.
  reset_cursors(subsets);
  for (int s = 1; s <= subsets.k; ++s) {
    int previous = 0;
    for (int c = 1; c <= subsets.size(s); ++c) {
      const int member = next_member(subsets, n, s);
      expect(member > previous && subsets.member(s, member), "the next member of the field");
      previous = member;
    }
    expect(next_member(subsets, n, s) == 0, "no member after the last");
  }
}

inline void expect_sound_partition(const ArrayM& m, InputForm form) {
  using ::fuzz::expect;
  auto conflicts = std::make_unique<ConflictMatrix>();
  auto subsets = std::make_unique<SubsetTable>();
  const bool ok = partition(m, form, *conflicts, *subsets);
  expect(ok, "every micro-operation in one subset");
  const int n = m.n();
  const int k = subsets->k;
  expect(k >= (n > 0 ? 1 : 0) && k <= std::max(n, 1), "between one subset and one for each");
  for (int i = 1; i <= n; ++i) {
    int home = 0;
    for (int s = 1; s <= k; ++s)
      if (subsets->member(s, i)) home = s;
    expect(home >= 1 && subsets->checksum(i) == 1, "yi in one subset, counted once");
    for (int s = 1; s <= home; ++s) {
      bool clash = false;
      for (int j = 1; j < i; ++j)
        clash = clash || (subsets->member(s, j) && incompatible(m, form, i, j));
      expect(clash == (s != home), "yi in the first subset without an incompatible member");
    }
  }
  for (int s = 1; s <= k; ++s) {
    int size = 0;
    for (int j = 1; j <= n; ++j) size += subsets->member(s, j) ? 1 : 0;
    expect(n == 0 || size >= 1, "no empty subset");
    expect(subsets->size(s) == size, "the size row counts the members");
    expect((1 << subsets->width(s)) > size &&
               (subsets->width(s) == 1 || (1 << (subsets->width(s) - 1)) <= size),
           "the smallest width for the codes 0 … size");
  }
  expect_sound_codes(*subsets, n);
}

}  // namespace partimop::fuzzing
