// Rows and tables for the core tests, written as a mnemonic and the fields that differ.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vu4emu/core/table.hpp"

namespace vu4emu::testing {

using Changes = std::initializer_list<std::pair<Field, std::string_view>>;

inline void apply(SequencerRow& r, Changes changes) {
  for (const auto& [field, text] : changes) field_text(r, field) = text;
}

// A row of mnem (with its Inst) at Adr 0010 with CI 1 (µPC 0011 while it runs), P 0040, M 0050,
// V 0060, /RLD 1, /OE 0 and the condition fields undefined, then the changes.
inline SequencerRow make_row(std::string_view mnem, Changes a = {}, Changes b = {}) {
  SequencerRow r;
  r.N = "01";
  r.Adr = "0010";
  r.Mnem = mnem;
  r.Inst = find_mnemonic(mnem)->inst;
  r.P = "0040";
  r.X = "x";
  r.CCE = "x";
  r.COM = "x";
  r.RLD = "1";
  r.CI = "1";
  r.M = "0050";
  r.V = "0060";
  r.LC = "xxxxxx";
  r.OE = "0";
  apply(r, a);
  apply(r, b);
  return r;
}

inline std::string row_number(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// A table of rows, numbered 01, 02, … in order.
inline SequencerTable table_of(std::vector<SequencerRow> rows) {
  SequencerTable table;
  int n = 0;
  for (SequencerRow& r : rows) {
    ++n;
    r.N = row_number(n);
    table.row(n) = r;
  }
  return table;
}

}  // namespace vu4emu::testing
