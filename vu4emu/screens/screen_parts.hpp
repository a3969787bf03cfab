// Pieces every vu4emu screen is drawn with: the two colour pairs, the single-line frame,
// positioned texts, the heading of the full-screen modes and a microinstruction as one line.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/console.hpp"
#include "vu4emu/core/table.hpp"

namespace vu4emu {

// Light grey on black everywhere; black on light grey for the highlighted menu item.
void normal_colours(platform::Console& console);
void inverse_colours(platform::Console& console);

// A single-line frame through the four corners, relative to the current window.
void frame(platform::Console& console, int x1, int y1, int x2, int y2);

// Text at (column, row) of the current window in the current colours.
void write_at(platform::Console& console, int column, int row, std::string_view text);

// Rows 1-3 of the help, result and step screens: the title, the keys and a rule of 80 '-'.
void draw_heading(platform::Console& console, int title_column, std::string_view title,
                  int keys_column, std::string_view keys);

// The column where each field of a row starts, in the order of the editor's columns.
inline constexpr std::array<int, kFieldCount> kFieldColumns = {3,  8,  15, 22, 27, 34, 38,
                                                               42, 46, 50, 54, 61, 68, 77};
inline constexpr int kRowLineColumn = 3;

// A row as the editor and the step screen show it from column 3: its fields separated by
// three blanks (75 characters).
std::string row_line(const SequencerRow& row);

}  // namespace vu4emu
