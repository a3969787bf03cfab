/*
 * Numbers the members of each field and lays the codes out as aligned text tables. Sizes, widths
 * and cursors come from the subset table, which partition must have filled first. Both tables
 * build their digits through code_text; the named one also walks next_member, which moves the
 * cursors, while the compact one leaves the subset table untouched.
 */
#include "partimop/core/codes.hpp"

#include <algorithm>

namespace partimop {

CodeDigits code_digits(const SubsetTable& subsets, int s, int c) {
  CodeDigits digits{};
  int position = std::clamp(subsets.width(s), 1, kMaxCodeDigits);
  // Remainders fill the digits from the right: 5 in width 4 gives 1, then 0, and the last quotient
  // 1 lands in digit 2, so the text is 0101.
  while (c >= 2 && position > 1) {
    digits[position] = static_cast<std::int16_t>(c % 2);
    c /= 2;
    --position;
  }
  digits[position] = static_cast<std::int16_t>(c);
  return digits;
}

std::string code_text(const SubsetTable& subsets, int s, int c) {
  const CodeDigits digits = code_digits(subsets, s, c);
  std::string text;
  for (int d = 1; d <= subsets.width(s); ++d) text += static_cast<char>('0' + digits[d]);
  return text;
}

void reset_cursors(SubsetTable& subsets) {
  if (subsets.k == 0) return;  // no fields, no cursor row
  for (int c = 1; c <= kMaxOperations; ++c) subsets.cursor(c) = 0;
}

int next_member(SubsetTable& subsets, int n, int s) {
  // The cursor stays on the member found, so with members 1, 3 and 4 successive calls return 1, 3,
  // 4 and then 0.
  std::int16_t& cursor = subsets.cursor(s);
  while (cursor < n) {
    ++cursor;
    if (subsets.member(s, cursor)) return cursor;
  }
  return 0;
}

std::string operation_name(int number) {
  return (number < 10 ? "y0" : "y") + std::to_string(number);
}

std::string membership_digits(const SubsetTable& subsets, int n, int s) {
  std::string digits;
  for (int j = 1; j <= n; ++j) digits += static_cast<char>('0' + subsets.at(s, j));
  return digits;
}

std::string checksum_digits(const SubsetTable& subsets, int n) {
  return subsets.k == 0 ? std::string() : membership_digits(subsets, n, subsets.k + 1);
}

int largest_size(const SubsetTable& subsets) {
  int largest = 0;
  for (int s = 1; s <= subsets.k; ++s) largest = std::max(largest, subsets.size(s));
  return largest;
}

CodeTable named_code_table(SubsetTable& subsets, int n) {
  const int k = subsets.k;
  CodeTable table;
  if (k == 0) return table;
  reset_cursors(subsets);
  table.header = "        Y1";
  for (int s = 2; s <= k; ++s)
    table.header += std::string(static_cast<std::size_t>(subsets.width(s - 1) + 3), ' ') + " Y" +
                    std::to_string(s);
  table.nop_row = "    NOP";
  for (int s = 1; s <= k; ++s) {
    table.nop_row += (s == 1 ? " " : "  NOP ") + code_text(subsets, s, 0);
    table.field_ends.push_back(table.nop_row.size());
  }
  // c has to rise by one from 1 after the reset: each field that has a code c advances its cursor
  // once per row, so the c-th member found meets code c.
  for (int c = 1; c <= largest_size(subsets); ++c) {
    std::string row;
    for (int s = 1; s <= k; ++s) {
      row += s == 1 ? "    " : "  ";
      // The blanks also cover the name and its space ("y01 "), hence width plus 4, which keeps the
      // later fields in place.
      if (subsets.size(s) < c)
        row += std::string(static_cast<std::size_t>(subsets.width(s) + 4), ' ');
      else
        row += operation_name(next_member(subsets, n, s)) + " " + code_text(subsets, s, c);
    }
    table.code_rows.push_back(row);
  }
  return table;
}

CodeTable compact_code_table(const SubsetTable& subsets) {
  const int k = subsets.k;
  // The fourth blank makes up for the longer header names from Y10 on.
  auto gap = [](int s) { return s < 10 ? "   " : "    "; };
  CodeTable table;
  if (k == 0) return table;
  table.header = "        Y1";
  for (int s = 2; s <= k; ++s)
    table.header +=
        std::string(static_cast<std::size_t>(subsets.width(s - 1)), ' ') + " Y" + std::to_string(s);
  table.nop_row = "  NOP";
  for (int s = 1; s <= k; ++s) {
    table.nop_row += gap(s) + code_text(subsets, s, 0);
    table.field_ends.push_back(table.nop_row.size());
  }
  for (int c = 1; c <= largest_size(subsets); ++c) {
    std::string row;
    for (int s = 1; s <= k; ++s) {
      row += s == 1 ? "        " : gap(s);
      row += subsets.size(s) < c ? std::string(static_cast<std::size_t>(subsets.width(s)), ' ')
                                 : code_text(subsets, s, c);
    }
    table.code_rows.push_back(row);
  }
  return table;
}

}  // namespace partimop
