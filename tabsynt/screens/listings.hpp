// The five listings (LM, LU, LMP, LT, LK) on the screen or the printer. The listings of the
// three inputs ask after every page whether the rows are right and, on N, let the user retype
// the wrong rows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tabsynt/core/graph_input.hpp"
#include "tabsynt/core/synth_state.hpp"
#include "tabsynt/screens/shell.hpp"

namespace tabsynt {

void list_m(Console& console, TabsyntState& state);
void list_uv(Console& console, TabsyntState& state);
void list_matrix(Console& console, TabsyntState& state);
void list_table(Console& console, TabsyntState& state);
void list_codes(Console& console, TabsyntState& state);

// A listing as the printer gets it: its lines (CP866, without line ends) and, counted from 1,
// the lines after which the printer stops for a new sheet.
struct PrintedListing {
  std::vector<std::string> lines;
  std::vector<std::size_t> sheet_pauses;
};
// LM (kind m) or LU (kind uv), LMP, LT and LK.
PrintedListing printed_array(const SynthState& s, InputKind kind);
PrintedListing printed_matrix(const SynthState& s);
PrintedListing printed_table(const SynthState& s);
PrintedListing printed_codes(const SynthState& s);

// The lines of the listings (CP866, without line ends).
// A value 0-9 with a leading 0, any other as it is.
std::string two_digit(int value);
// A row of M or UV: "03 00,04 ".
std::string triple_line(const TripleRow& row);
// A pair of the matrix or a mark: "01 02 ".
std::string pair_line(const PairRow& row);
std::string table_header_line(AutomatonKind kind);
std::string table_columns_line(int condition_count);
std::string table_row_line(const TableRow& row, int condition_count);
// "a3= 10": the state's number and the width low bits of its code, highest first.
std::string code_line(int state, int code, int width);
// k right-aligned in 10 characters with 7 decimals.
std::string quality_number(double k);
// "k = " and k right-aligned in 10 characters with 7 decimals.
std::string quality_line(double k);

}  // namespace tabsynt
