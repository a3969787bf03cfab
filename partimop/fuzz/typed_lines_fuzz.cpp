// Lines typed into array M, taken as the input takes them: each line stored in its row, and a
// line with "@" (and, after a check message, any stored line) running the checks; when they pass
// (or n is 0) the input ends and the array is partitioned in the form chosen by the first byte. The
// rows stay inside the array, a check that fails names a row that breaks its rule, and the
// partition of a passed array is sound.
#include <cstdint>
#include <memory>
#include <string_view>

#include "proof/fuzzing/expect.hpp"
#include "partimop/core/array_m.hpp"
#include "partimop/fuzz/partition_rules.hpp"

namespace {

using fuzz::expect;
using partimop::RowCheck;

void expect_sound_check(const partimop::ArrayM& m, const RowCheck& check) {
  const int i = check.row;
  switch (check.kind) {
    case RowCheck::no_count:
      expect(m.n() <= 0, "no count only for n = 0");
      break;
    case RowCheck::passed:
      expect(m.n() >= 1, "a count to check");
      break;
    case RowCheck::overflow: {
      bool filled = false;
      for (int j = i; j <= m.n(); ++j) filled = filled || m.at(i, j) > 0;
      expect(i >= 1 && i <= m.n() && filled, "row i fills a place from its i-th on");
      break;
    }
    case RowCheck::wrong_entry: {
      bool above = false;
      for (int j = 1; j <= m.n(); ++j) above = above || m.at(i, j) >= i;
      expect(i >= 1 && i <= m.n() && above, "row i lists a number not below i");
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const partimop::InputForm form =
      data[0] % 2 == 0 ? partimop::InputForm::compatibility : partimop::InputForm::inverse;
  auto m = std::make_unique<partimop::ArrayM>();
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  bool checked = false;  // after a check message, any stored line runs the checks again
  for (std::size_t start = 0; start <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    const std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    const partimop::LineKind kind = partimop::store_row_line(*m, line);
    for (int i = 0; i < partimop::kArraySize; ++i)
      for (int j = 1; j < partimop::kArraySize; ++j)
        expect(m->at(i, j) >= 0 && m->at(i, j) <= 99, "an entry of two digits at the most");
    if (kind == partimop::LineKind::ignored || (kind == partimop::LineKind::stored && !checked))
      continue;
    checked = true;
    const RowCheck check = partimop::check_rows(*m);
    expect_sound_check(*m, check);
    if (check.kind == RowCheck::passed || check.kind == RowCheck::no_count) {
      partimop::fuzzing::expect_sound_partition(*m, form);
      return 0;
    }
  }
  return 0;
}
