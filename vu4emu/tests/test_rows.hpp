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

// A row at an address with P, M and V don't-care, then the changes.
inline SequencerRow at(std::string_view adr, std::string_view mnem, Changes c = {}) {
  return make_row(
      mnem, {{Field::Adr, adr}, {Field::P, "xxxx"}, {Field::M, "xxxx"}, {Field::V, "xxxx"}}, c);
}

// The course's worked example: nine rows with CI 1, /RLD 1, /OE 0 unless changed. It runs 13
// rows: 0001 0002 0003 0004 0003 0004 0003 0004 0005 0010 0006 0007 "....", µPC 0011 at the end.
inline SequencerTable worked_example() {
  return table_of({
      at("0000", "CONT"),
      at("0001", "LDCT", {{Field::P, "0002"}}),
      at("0002", "PUSH", {{Field::X, "0"}, {Field::CCE, "0"}, {Field::COM, "1"}}),  // fails
      at("0003", "CONT"),
      at("0004", "RFCT"),
      at("0005", "CJS.", {{Field::P, "0010"}, {Field::CCE, "1"}}),
      at("0010", "CRTN", {{Field::CCE, "1"}}),
      at("0006", "CJP.",
         {{Field::P, "0000"},
          {Field::X, "3"},
          {Field::CCE, "0"},
          {Field::COM, "0"},
          {Field::LC, "001000"}}),  // signal 3 is 1: fails
      at("0007", "CONT", {{Field::OE, "1"}}),
  });
}

// Every position of every field of every row set, neighbours different, row 100 included.
inline SequencerTable filled_table() {
  SequencerTable table;
  const std::string alphabet = "0123456789x.JZCSMAPUHRVTWBFLDNO";
  for (int n = 1; n <= kRowCount; ++n) {
    int k = n;
    for (const FieldInfo& f : kFields)
      for (int p = 1; p <= f.width; ++p, k += 7)
        table.set_character(n, f.field, p, alphabet[static_cast<std::size_t>(k) % alphabet.size()]);
  }
  return table;
}

}  // namespace vu4emu::testing
