/*
 * Draws frames, titled windows and saved pop-up windows on a text console, and handles its pages,
 * cursor shape and speaker. Shared helpers supply the box characters, colours and title position,
 * and three namespaces build their own variants on them, which differ in how they check input,
 * place the last corner and hide the cursor. Drawing goes through the console's current window and
 * attribute, so the order of setting the window, setting colours, clearing and writing decides the
 * result. The paged variant also keeps the covered screen on another page and the settings in a
 * slot with the same number.
 */
#include "toolkit/windows.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace toolkit {
namespace {

constexpr Byte kBlankChar = 0x20;
constexpr std::uint16_t kHiddenStartLine = 0x2000;
constexpr int kSpeakerHz = 8000;
constexpr int kBeepMs = 9;
// Each cell takes two bytes, the character and then its attribute.
constexpr int kRowBytes = platform::kScreenColumns * 2;

bool valid_page(int page) {
  return page >= 0 && page < platform::kPageCount;
}

// The start line 0x20 with the end line of shape kept.
std::uint16_t hidden_shape(std::uint16_t shape) {
  return static_cast<std::uint16_t>(kHiddenStartLine | (shape & 0x00FF));
}

// Goes through normal console output: the position is relative to the window, the cell takes the
// current attribute and the cursor moves on. The view of the local character only has to last for
// the call.
void write_char(Console& console, int column, int row, Byte character) {
  console.move_cursor(column, row);
  const char c = static_cast<char>(character);
  console.write(std::string_view(&c, 1));
}

// An edge of a frame: first, then middle count times.
std::string edge(Byte first, Byte middle, int count) {
  std::string run(1, static_cast<char>(first));
  // A count below zero, as from x2 = x1, would become a huge number in the cast, so it is raised
  // to 0.
  run.append(static_cast<std::size_t>(std::max(count, 0)), static_cast<char>(middle));
  return run;
}

// (x2 - x1 - length) / 2 to the nearest whole number, halves away from zero.
int title_offset(int x1, int x2, std::size_t title_length) {
  // The length is converted to double first. Taking an unsigned length from an int would wrap for
  // a title longer than the box, where the offset has to be negative: 10 to 20 with 11 characters
  // gives -1.
  return static_cast<int>(std::round((x2 - x1 - static_cast<double>(title_length)) / 2.0));
}

}  // namespace

FrameChars frame_chars(FrameStyle style) {
  switch (style) {
    case FrameStyle::single:
      return {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};
    case FrameStyle::double_line:
      return {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};
    case FrameStyle::blank:
      break;
  }
  // Reached by the blank style through its break, so a blank frame overwrites its border with
  // spaces.
  return {kBlankChar, kBlankChar, kBlankChar, kBlankChar, kBlankChar, kBlankChar};
}

void set_colors(Console& console, int fg, int bg) {
  console.set_foreground(fg);
  console.set_background(bg);
}

void reset_window(Console& console) {
  console.set_window(1, 1, platform::kScreenColumns, platform::kScreenRows);
}

void set_cursor_shape(Console& console, std::uint16_t shape) {
  console.set_cursor_shape(shape);
}

// Takes screen positions from 1, whatever the window is, and ignores those off the screen. The
// console call wants them from 0 and the row first.
void place_cursor(Console& console, int page, int column, int row) {
  if (page > 3 || column < 1 || column > platform::kScreenColumns || row < 1 ||
      row > platform::kScreenRows)
    return;
  console.set_cursor_position(page, row - 1, column - 1);
}

// Saves characters and attributes of page 0 only. The window, colours and cursor are left for the
// caller to keep.
ScreenSave save_screen(const Console& console) {
  ScreenSave save;
  const auto page = console.page(0);
  std::copy(page.begin(), page.end(), save.cells.begin());
  return save;
}

void restore_screen(Console& console, const ScreenSave& save) {
  std::copy(save.cells.begin(), save.cells.end(), console.page(0).begin());
}

// Copies row by row through a buffer and does nothing if either page number is invalid. Row 24,
// the last, starts at byte 24 * 160 = 3840.
void copy_page(Console& console, int source, int target) {
  if (!valid_page(source) || !valid_page(target)) return;
  std::array<Byte, kRowBytes> row_buffer{};
  for (int row = 0; row < platform::kScreenRows; ++row) {
    const auto offset = static_cast<std::size_t>(row * kRowBytes);
    const auto from = console.page(source).subspan(offset, kRowBytes);
    std::copy(from.begin(), from.end(), row_buffer.begin());
    std::copy(row_buffer.begin(), row_buffer.end(), console.page(target).begin() + offset);
  }
}

// Changes the character under the page's cursor and nothing else: the attribute stays and the
// cursor does not advance. The paged draw_frame relies on this for its last corner.
void put_char_in_place(Console& console, int page, Byte character) {
  if (page > 3) return;
  console.write_char_at_cursor(page, character, 1);
}

void beep(Console& console) {
  console.sound(kSpeakerHz);
  // The delay is what gives the tone its length, so it has to stand between switching the sound on
  // and off.
  console.delay(kBeepMs);
  console.no_sound();
}

// Blocks until Enter is read. Keys pressed before it are consumed and dropped.
void wait_for_enter_key(Console& console) {
  while (console.read_key_code().ch != platform::key::kEnter) {
  }
}

int title_column(int x1, int x2, std::size_t title_length) {
  return x1 + title_offset(x1, x2, title_length);
}

namespace vs1_flavour {

void write_at(Console& console, int column, int row, std::string_view text, int fg, int bg) {
  set_colors(console, fg, bg);
  console.move_cursor(column, row);
  console.write(text);
}

// Draws cell by cell, sides and lines first and corners last. For a frame two rows high or two
// columns wide the matching loop does not run. The coordinates are not checked, so the caller must
// pass a frame that fits the window.
void draw_frame(Console& console, int x1, int y1, int x2, int y2, int style) {
  if (style != kSingle && style != kDouble) return;
  const FrameChars f = frame_chars(style == kSingle ? FrameStyle::single : FrameStyle::double_line);
  for (int row = y1 + 1; row <= y2 - 1; ++row) {
    write_char(console, x1, row, f.vertical);
    write_char(console, x2, row, f.vertical);
  }
  for (int column = x1 + 1; column <= x2 - 1; ++column) {
    write_char(console, column, y1, f.horizontal);
    write_char(console, column, y2, f.horizontal);
  }
  write_char(console, x1, y1, f.top_left);
  write_char(console, x2, y1, f.top_right);
  write_char(console, x1, y2, f.bottom_left);
  // The last corner goes straight into page 0 at the absolute cell the cursor reports, so that
  // the last cell of a window takes it without scrolling.
  console.move_cursor(x2, y2);
  const int column = console.cursor_page_column(0) + 1;
  const int row = console.cursor_page_row(0) + 1;
  // In a window starting at (10, 5), corner (11, 4) is the absolute cell (20, 8), so the offset is
  // 7 * 160 + 19 * 2 = 1158.
  const auto offset = static_cast<std::size_t>((row - 1) * kRowBytes + (column - 1) * 2);
  auto page = console.page(0);
  page[offset] = f.bottom_right;
  // Storing into the page bypasses console output, so the current attribute has to be written by
  // hand.
  page[offset + 1] = console.attribute();
}

// The outer box becomes the window first, so the frame and title are placed from (1, 1) whatever
// window was current before.
void open_titled_window(Console& console, const TitledWindow& window, std::string_view title) {
  const int width = window.x2 - window.x1 + 1;
  const int height = window.y2 - window.y1 + 1;
  console.set_window(window.x1, window.y1, window.x2, window.y2);
  set_colors(console, window.frame_fg, window.frame_bg);
  draw_frame(console, 1, 1, width, height, window.style);
  // The box starts at column 1 of its own window, hence the + 1: width 74 and 26 characters give
  // 24 + 1 = 25.
  console.move_cursor(title_offset(1, width, title.size()) + 1, 1);
  set_colors(console, window.title_fg, window.title_bg);
  console.write(title);
  // Shrinking the window before clearing keeps the frame and title, and the inside colours must be
  // set by then because clearing paints with the current attribute.
  console.set_window(window.x1 + 1, window.y1 + 1, window.x2 - 1, window.y2 - 1);
  set_colors(console, window.inside_fg, window.inside_bg);
  console.clear_window();
}

void hide_cursor(Console& console) {
  set_cursor_shape(console, platform::kHiddenCursor);
}
void show_cursor(Console& console) {
  set_cursor_shape(console, platform::kNormalCursor);
}

}  // namespace vs1_flavour

namespace paged_flavour {
namespace {

FrameStyle style_of(int style) {
  switch (style) {
    case kDouble:
      return FrameStyle::double_line;
    case kSingle:
      return FrameStyle::single;
    default:
      return FrameStyle::blank;
  }
}

// Page 0 is the screen itself and cannot hold its own save. The page number is also the index into
// the slots.
bool valid_page_slot(int page) {
  return page >= 1 && page <= 3;
}

}  // namespace

// The cursor is read first and put back at the end. A refused rectangle returns before any cursor
// move, so the cursor stays put in both cases.
void draw_frame(Console& console, int x1, int y1, int x2, int y2, int style) {
  const int column = console.cursor_column();
  const int row = console.cursor_row();
  if (x1 < 1 || x2 <= x1 || y1 < 1 || y2 <= y1 || x2 > platform::kScreenColumns ||
      y2 > platform::kScreenRows)
    return;
  const FrameChars f = frame_chars(style_of(style));
  const int inner = x2 - x1 - 1;
  console.move_cursor(x1, y1);
  console.write(edge(f.top_left, f.horizontal, inner) + static_cast<char>(f.top_right));
  for (int i = 1; i <= y2 - y1 - 1; ++i) {
    write_char(console, x1, y1 + i, f.vertical);
    write_char(console, x2, y1 + i, f.vertical);
  }
  console.move_cursor(x1, y2);
  // Stops one cell short, which leaves the cursor on the last corner. Putting that character in
  // place does not advance the cursor, so the window does not scroll, and the cell keeps the
  // attribute it had.
  console.write(edge(f.bottom_left, f.horizontal, inner));
  put_char_in_place(console, 0, f.bottom_right);
  console.move_cursor(column, row);
}

void open_framed_window(Console& console, int x1, int y1, int x2, int y2, int style) {
  if (x1 < 1 || x2 > platform::kScreenColumns || x1 >= x2 || y2 > platform::kScreenRows || y1 >= y2)
    return;
  console.set_window(x1, y1, x2, y2);
  // Clears before drawing, which also gives the last corner's cell the current attribute that
  // draw_frame will leave there.
  console.clear_window();
  draw_frame(console, 1, 1, x2 - x1 + 1, y2 - y1 + 1, style);
  if (style != kBlank) {
    // A box from 10 to 12 differs by 2 and keeps 12 as its edge, so its window is columns 11 to 12
    // and takes in the right border. From 10 to 13 the edge moves in to 12.
    if (x2 - x1 > 2) --x2;
    if (y2 - y1 > 2) --y2;
    console.set_window(x1 + 1, y1 + 1, x2, y2);
  }
  // Needed because draw_frame puts the cursor back where it found it.
  console.move_cursor(1, 1);
}

// Everything is checked before the first change. Windows open at the same time need different
// pages, since a second one on the same page replaces both the saved screen and the slot.
void open_window(Console& console, PageSlots& slots, int x1, int y1, int x2, int y2, int fg, int bg,
                 int style, int page) {
  if (!valid_page_slot(page) || x1 < 1 || x2 > platform::kScreenColumns || x1 >= x2 || y1 < 1 ||
      y2 > platform::kScreenRows || y1 >= y2)
    return;
  copy_page(console, 0, page);
  const platform::TextWindow& w = console.window();
  // Must be filled before the colours and the window change below. Columns up to 80 and rows up to
  // 25 fit in a byte.
  slots[static_cast<std::size_t>(page)] = PageSlot{
      static_cast<Byte>(w.left),
      static_cast<Byte>(w.top),
      static_cast<Byte>(w.right),
      static_cast<Byte>(w.bottom),
      static_cast<Byte>(console.cursor_column()),
      static_cast<Byte>(console.cursor_row()),
      console.attribute(),
  };
  set_colors(console, fg, bg);
  open_framed_window(console, x1, y1, x2, y2, style);
}

// Expects a page that open_window has filled with the same slots. The save stays on that page
// afterwards.
void close_window(Console& console, const PageSlots& slots, int page) {
  if (!valid_page_slot(page)) return;
  copy_page(console, page, 0);
  const PageSlot& slot = slots[static_cast<std::size_t>(page)];
  // Comes before the cursor move, because the saved cursor position is relative to this window.
  console.set_window(slot.left, slot.top, slot.right, slot.bottom);
  console.set_attribute(slot.attribute);
  console.move_cursor(slot.cursor_column, slot.cursor_row);
}

void hide_cursor(Console& console) {
  // Keeps the end line, so 0x0407 becomes 0x2007. show_cursor below sets the normal shape and does
  // not bring an earlier one back.
  set_cursor_shape(console, hidden_shape(console.cursor_shape()));
}
void show_cursor(Console& console) {
  set_cursor_shape(console, platform::kNormalCursor);
}

}  // namespace paged_flavour

namespace partimop_flavour {

// Writes the top and bottom rows as whole strings, including the last corner, so all border cells
// take the current attribute. The cursor is not put back.
void draw_frame(Console& console, int x1, int y1, int x2, int y2) {
  const FrameChars f = frame_chars(FrameStyle::double_line);
  const int inner = x2 - x1 - 1;
  console.move_cursor(x1, y1);
  console.write(edge(f.top_left, f.horizontal, inner) + static_cast<char>(f.top_right));
  for (int row = y1 + 1; row <= y2 - 1; ++row) {
    write_char(console, x1, row, f.vertical);
    write_char(console, x2, row, f.vertical);
  }
  console.move_cursor(x1, y2);
  console.write(edge(f.bottom_left, f.horizontal, inner) + static_cast<char>(f.bottom_right));
}

// Frame and title are placed relative to the current window but the inside window is set in
// absolute positions, so the current window should start at (1, 1). Frame, title and inside share
// the current colours.
void open_titled_window(Console& console, int x1, int y1, int x2, int y2, std::string_view title) {
  draw_frame(console, x1, y1, x2, y2);
  console.move_cursor(title_column(x1, x2, title.size()), y1);
  console.write(title);
  console.set_window(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  console.clear_window();
}

void hide_cursor(Console& console, CursorMemory& memory) {
  // The shape must be read before it is changed. Each call replaces the remembered shape, so a
  // second hide in a row remembers the hidden one.
  memory.shape = console.cursor_shape();
  set_cursor_shape(console, hidden_shape(memory.shape));
}

// Gives back the shape the last hide_cursor stored in this memory, so a hide has to come first.
void show_cursor(Console& console, const CursorMemory& memory) {
  set_cursor_shape(console, memory.shape);
}

}  // namespace partimop_flavour

}  // namespace toolkit
