// Windows and frames: colours, positioned writes, box frames, titled windows, whole-screen saves,
// cursor shapes and windows saved in hidden video pages.
//
// The programs of the package grew their own copies of this library, so it comes in flavours:
// the operations that behave the same everywhere stand in namespace toolkit; those that differ
// live in one namespace per flavour:
//   vs1_flavour      (vs1emu)           frames with the bottom-right corner stored into page 0
//   paged_flavour    (tabsynt, skival)  checked frames, windows saved in hidden pages 1-3
//   partimop_flavour (partimop)         double frames only, a cursor that remembers its shape
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/console.hpp"

namespace toolkit {

using platform::Byte;
using platform::Console;

enum class FrameStyle { single, double_line, blank };

// The six characters of a frame, in CP866.
struct FrameChars {
  Byte top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
};

FrameChars frame_chars(FrameStyle style);

// Sets the current text attribute: a foreground above 15 blinks (colour = fg mod 16), the
// background is taken mod 8.
void set_colors(Console& console, int fg, int bg);

// Makes the whole screen (1, 1)-(80, 25) the current window.
void reset_window(Console& console);

// Video BIOS cursor type: start scan line in the high byte, end line in the low byte.
void set_cursor_shape(Console& console, std::uint16_t shape);

// Puts a video page's cursor on an absolute screen cell; nothing when page > 3 or the cell is off
// the screen.
void place_cursor(Console& console, int page, int column, int row);

// An exact copy of page 0.
struct ScreenSave {
  std::array<Byte, platform::kPageBytes> cells{};
};
ScreenSave save_screen(const Console& console);
void restore_screen(Console& console, const ScreenSave& save);

// Copies the 4000 bytes of one text page into another; nothing when either is above 3.
void copy_page(Console& console, int source, int target);

// Writes a character at a page's cursor; the cell's attribute and the cursor stay as they were.
void put_char_in_place(Console& console, int page, Byte character);

// The speaker at 8000 Hz for 9 ms.
void beep(Console& console);

// Waits for Enter without echo: every other key is ignored and leaves the screen as it is.
void wait_for_enter_key(Console& console);

// The start column (absolute) of a title centred on the top edge of the box x1 … x2.
int title_column(int x1, int x2, std::size_t title_length);

namespace vs1_flavour {

// Style 0 single, 1 double; any other value draws nothing.
inline constexpr int kSingle = 0;
inline constexpr int kDouble = 1;

// set_colors, cursor to (column, row) of the current window, text output.
void write_at(Console& console, int column, int row, std::string_view text, int fg, int bg);

// A frame on the border cells of the rectangle (relative to the current window, current
// attribute); the bottom-right corner is stored straight into page 0 so that a window's last cell
// takes it without scrolling.
void draw_frame(Console& console, int x1, int y1, int x2, int y2, int style);

struct TitledWindow {
  int x1, y1, x2, y2;  // absolute
  int style;
  int frame_fg, frame_bg, inside_fg, inside_bg, title_fg, title_bg;
};

// A framed box with a centred title on its top edge; the inside becomes the current window,
// cleared in the inside colours.
void open_titled_window(Console& console, const TitledWindow& window, std::string_view title);

// The cursor hidden (0x2000) / in the normal shape (0x0607).
void hide_cursor(Console& console);
void show_cursor(Console& console);

}  // namespace vs1_flavour

namespace paged_flavour {

// Style 0 double, 1 single, 2 blank.
inline constexpr int kDouble = 0;
inline constexpr int kSingle = 1;
inline constexpr int kBlank = 2;

// What open_window saves for a hidden page and close_window puts back.
struct PageSlot {
  Byte left = 1, top = 1, right = 80, bottom = 25;  // the current window, absolute
  Byte cursor_column = 1, cursor_row = 1;           // relative to that window
  Byte attribute = 0x07;
};

// The slots of pages 1-3 (index 0 unused); part of the program's state record.
using PageSlots = std::array<PageSlot, 4>;

// A frame on the border cells of the rectangle (relative to the current window): nothing unless
// x1 >= 1, x2 > x1, y1 >= 1, y2 > y1, x2 <= 80 and y2 <= 25. The cursor ends where it was.
void draw_frame(Console& console, int x1, int y1, int x2, int y2, int style);

// Clears the rectangle, frames it and makes its inside the current window (see the shrink rules
// in the implementation); the cursor goes to (1, 1).
void open_framed_window(Console& console, int x1, int y1, int x2, int y2, int style);

// Saves the screen into a hidden page (1-3) with the current window, cursor and attribute, then
// opens a framed window in the colours.
void open_window(Console& console, PageSlots& slots, int x1, int y1, int x2, int y2, int fg, int bg,
                 int style, int page);

// Puts back the screen, window, attribute and cursor saved by open_window on that page.
void close_window(Console& console, const PageSlots& slots, int page);

// Start line 0x20 with the end line kept / start line 6, end line 7.
void hide_cursor(Console& console);
void show_cursor(Console& console);

}  // namespace paged_flavour

namespace partimop_flavour {

// A double frame by ordinary output in the current attribute (relative to the current window).
void draw_frame(Console& console, int x1, int y1, int x2, int y2);

// A double frame with the title centred on its top edge, in the current colours; the inside
// becomes the current window, cleared.
void open_titled_window(Console& console, int x1, int y1, int x2, int y2, std::string_view title);

// The cursor shape that hide_cursor read; starts at 0. Part of the program's state record.
struct CursorMemory {
  std::uint16_t shape = 0;
};

// Remembers the current shape and hides the cursor keeping its end line / sets the remembered
// shape again.
void hide_cursor(Console& console, CursorMemory& memory);
void show_cursor(Console& console, const CursorMemory& memory);

}  // namespace partimop_flavour

}  // namespace toolkit
