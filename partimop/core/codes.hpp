// The field codes: within field Ys the members get the codes 1 … size(s) in increasing order of
// their numbers, code 0 being NOP; codes are written in base 2 in the field's width.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "partimop/core/partition.hpp"

namespace partimop {

inline constexpr int kMaxCodeDigits = 7;  // the width of a field of 64-99 members

// Digits 1 … 7 (index 0 unused), digit 1 the most significant of the field's width.
using CodeDigits = std::array<std::int16_t, kMaxCodeDigits + 1>;

// Code c of field s in base 2: digits 1 … width(s), zero-padded on the left; the others 0.
CodeDigits code_digits(const SubsetTable& subsets, int s, int c);

// The width(s) digits of a code as text ("0101").
std::string code_text(const SubsetTable& subsets, int s, int c);

// Before each table of codes: every field's cursor back to 0.
void reset_cursors(SubsetTable& subsets);

// The member of field s that takes the next code: the first micro-operation after the field's
// cursor (up to n) that belongs to Rs; the cursor follows the search. 0 when none is left.
int next_member(SubsetTable& subsets, int n, int s);

// The name of a micro-operation in the table of codes: "y01" … "y09", "y10" … "y99".
std::string operation_name(int number);

// The membership digits of subset s (y1 … yn), and the checksum digits, as text ("0110…"); an
// empty result (k = 0) has no checksum digits.
std::string membership_digits(const SubsetTable& subsets, int n, int s);
std::string checksum_digits(const SubsetTable& subsets, int n);

// The size of the largest field: the number of code rows of a table of codes.
int largest_size(const SubsetTable& subsets);

// A table of codes as lines: the header naming the fields Y1 … Yk, the NOP row and one row per
// code value 1 … the largest size. An empty result (k = 0) gives an empty table.
struct CodeTable {
  std::string header;
  std::string nop_row;
  std::vector<std::string> code_rows;
  // Where each field's part of the NOP row and of the code rows ends (the same place in all of
  // them): a row cut there keeps every name with its code. The header's name of a field stands
  // over the field's codes and ends at most one character after the field.
  std::vector<std::size_t> field_ends;
};

// The named table: every code with the name of its member ("y03 0010"), a field that has no such
// code left blank. Resets the cursors and moves them on.
CodeTable named_code_table(SubsetTable& subsets, int n);

// The compact table of many fields: the codes alone, without names.
CodeTable compact_code_table(const SubsetTable& subsets);

}  // namespace partimop
