// Direct screen writes: stores into video memory that respect the current window but leave the
// cursor and the current attribute alone. With the console's snow check on, every cell waits for
// the horizontal retrace.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/console.hpp"

namespace toolkit {

using platform::Byte;
using platform::Console;

// Every cell of the current window, row by row.
void fill_window(Console& console, Byte character, Byte attribute);

// A text at (column, row) of the current window, cut at the window's right edge; nothing when
// the column or row is 0 or the cell lies right of or below the window.
void fast_write(Console& console, int column, int row, std::string_view text, Byte attribute);

// count equal cells from (column, row), cut at the window's right edge.
void fast_fill(Console& console, int column, int row, int count, Byte character, Byte attribute);

// Bytes needed to save the current window: width x height x 2.
std::uint16_t region_size(const Console& console);

// Copies the current window's cells (two bytes a cell, rows back to back) into the buffer, which
// holds at least region_size bytes / copies such a buffer back. Rows that do not fit a shorter
// buffer are left out. (The console is not const: with the snow check on, every cell is read in
// a retrace, which polls the display status port.)
void save_region(Console& console, std::span<Byte> buffer);
void restore_region(Console& console, std::span<const Byte> buffer);

}  // namespace toolkit
