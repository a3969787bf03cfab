/*
 * Decides whether a table holds a microprogram fit to run and returns the first fault with its
 * row. The length is settled first, then the numbering of all those rows, then their fields, so a
 * wrong N in row 5 is reported ahead of a bad field in row 1.
 */
#include "vu4emu/core/validation.hpp"

#include <string_view>

namespace vu4emu {
namespace {

using E = SequencerError;

constexpr bool is_octal_digit(char c) {
  return c >= '0' && c <= '7';
}

constexpr bool is_one_of(std::string_view text, std::string_view allowed) {
  return text.size() == 1 && allowed.find(text[0]) != std::string_view::npos;
}

// Character j (0-based) of an address field: an octal digit, unless the whole field is the
// don't-care "xxxx" (when allowed).
bool address_position_ok(std::string_view text, std::size_t j, bool dont_care_allowed) {
  if (dont_care_allowed && text == "xxxx") return true;
  return j < text.size() && is_octal_digit(text[j]);
}

E check_addresses(const SequencerRow& row) {
  // The four fields are tested column by column, not one after another: with Adr "001x" and P
  // "8000" the result is bad_p, because P fails at j = 0 and Adr only at j = 3.
  for (std::size_t j = 0; j < 4; ++j) {
    if (!address_position_ok(row.Adr, j, false)) return E::bad_adr;
    if (!address_position_ok(row.P, j, true)) return E::bad_p;
    if (!address_position_ok(row.M, j, true)) return E::bad_m;
    if (!address_position_ok(row.V, j, true)) return E::bad_v;
  }
  return E::none;
}

E check_fields(const SequencerRow& row) {
  const std::optional<int> inst = two_digit_number(row.Inst);
  if (!inst || *inst > 15) return E::unknown_inst;
  const std::optional<Mnemonic> mnem = find_mnemonic(row.Mnem);
  if (!mnem) return E::unknown_mnem;
  if (mnem->code != *inst) return E::mnem_inst_mismatch;
  if (const E e = check_addresses(row); e != E::none) return e;
  if (!is_one_of(row.X, "01234567x")) return E::bad_x;
  if (!is_one_of(row.CCE, "01x")) return E::bad_cce;
  if (!is_one_of(row.COM, "01x")) return E::bad_com;
  if (!is_one_of(row.RLD, "01x")) return E::bad_rld;
  if (!is_one_of(row.CI, "01")) return E::bad_ci;
  if (!is_one_of(row.OE, "01")) return E::bad_oe;
  if (row.LC.size() != 6) return E::bad_lc;
  for (const char c : row.LC)
    if (c != '0' && c != '1' && c != 'x') return E::bad_lc;
  return E::none;
}

}  // namespace

Validation validate_table(const SequencerTable& table) {
  if (table.row(1).N == "..") return {E::no_microprogram, 1, 0};
  // The bound is tested before row(count + 1), so a full table never asks for row 101.
  int count = 0;
  while (count < kRowCount && table.row(count + 1).N != "..") ++count;
  // Unreadable text counts as 0, which matches no row. Two digits reach only 99, so a microprogram
  // that fills row 100 fails here with numbering.
  for (int r = 1; r <= count; ++r)
    if (two_digit_number(table.row(r).N).value_or(0) != r) return {E::numbering, r, count};
  for (int r = 1; r <= count; ++r)
    if (const E e = check_fields(table.row(r)); e != E::none) return {e, r, count};
  return {E::none, 0, count};
}

}  // namespace vu4emu
