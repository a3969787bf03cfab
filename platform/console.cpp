/*
 * Keeps the text screen as pairs of character and attribute bytes and carries out output,
 * scrolling and key reads on it. Text goes from write to put_char, which fills a cell of page 0
 * and moves that page's cursor, wrapping and scrolling inside the window. Cursors are stored
 * 0-based and absolute while window corners are 1-based, hence the many steps of one. The front
 * end sees changes only when refresh hands it a view, which happens before key reads and delays,
 * and through refresh_if_due during longer work.
 */
#include "platform/console.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr Byte kBlank = ' ';
constexpr Byte kCarriageReturn = 13;
constexpr Byte kLineFeed = 10;
constexpr Byte kBell = 7;
constexpr int kBellHz = 800;
constexpr int kBellMs = 100;
constexpr int kShowEveryMs = 50;

bool valid_page(int p) {
  return p >= 0 && p < kPageCount;
}

}  // namespace

// The position in a row is added to the row's first scan code: 'S' becomes 's', at index 1 of the
// second row, so 30 + 1 = 31.
std::optional<Byte> key::alt_letter_scan(char letter) {
  // The letter keys row by row, each row starting at its scan code.
  static constexpr std::array<std::string_view, 3> kRows = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr std::array<Byte, 3> kFirstScans = {16, 30, 44};
  const char lower =
      letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
  for (std::size_t r = 0; r < kRows.size(); ++r)
    if (const std::size_t at = kRows[r].find(lower); at != std::string_view::npos)
      return static_cast<Byte>(kFirstScans[r] + at);
  return std::nullopt;
}

std::optional<TextFile> Console::open_text_file(std::string_view name, std::size_t budget) {
  std::optional<TextFile> file = TextFile::open(name, budget);
  // The callback holds this console's address, so the file must not be read after the console is
  // gone.
  if (file) file->call_before_each_line([this] { refresh_if_due(); });
  return file;
}

Console::Console(Frontend& frontend) : frontend_(frontend) {
  for (int p = 0; p < kPageCount; ++p) {
    auto cells = page(p);
    for (std::size_t i = 0; i < cells.size(); i += 2) {
      cells[i] = kBlank;
      cells[i + 1] = 0x07;
    }
  }
}

// An out-of-range page number is clamped, so the span stays inside the memory: -1 gives page 0 and
// 7 gives page 3.
std::span<Byte> Console::page(int p) {
  return std::span<Byte>(memory_).subspan(
      static_cast<std::size_t>(std::clamp(p, 0, 3)) * kPageStride, kPageBytes);
}

std::span<const Byte> Console::page(int p) const {
  return std::span<const Byte>(memory_).subspan(
      static_cast<std::size_t>(std::clamp(p, 0, 3)) * kPageStride, kPageBytes);
}

void Console::set_text_mode() {
  video_mode_ = kColourTextMode;
  window_ = TextWindow{};
  attribute_ = 0x07;
  cursor_shape_ = kNormalCursor;
  // Comes last because it blanks with the window and attribute set above.
  clear_window();
}

Byte Console::read_display_status() {
  ++display_status_reads_;
  // Flips bit 0 from its initial 0, so the first read gives 1 and the second 0; a loop waiting for
  // either state ends.
  display_status_ ^= 1;
  return display_status_;
}

void Console::set_window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
      top > bottom)
    return;
  window_ = TextWindow{left, top, right, bottom};
  cursor_column_[0] = left - 1;
  cursor_row_[0] = top - 1;
}

void Console::set_foreground(int colour) {
  // Keeps the background bits and replaces the old colour and blink. Colour 20 on attribute 0x07
  // gives 4 with the blink bit, 0x84.
  attribute_ = static_cast<Byte>((attribute_ & 0x70) | (colour & 0x0F) | (colour > 15 ? 0x80 : 0));
}

void Console::set_background(int colour) {
  attribute_ = static_cast<Byte>((attribute_ & 0x8F) | ((colour & 0x07) << 4));
}

void Console::move_cursor(int column, int row) {
  if (column < 1 || row < 1 || column > window_.width() || row > window_.height()) return;
  // One is taken off for each 1-based number: with the window's left edge at 11, column 1 is
  // stored as 10.
  cursor_column_[0] = window_.left + column - 2;
  cursor_row_[0] = window_.top + row - 2;
}

// The reverse of move_cursor. The result can lie outside 1 to the window's width after
// set_cursor_position, which ignores the window.
int Console::cursor_column() const {
  return cursor_column_[0] + 2 - window_.left;
}
int Console::cursor_row() const {
  return cursor_row_[0] + 2 - window_.top;
}

// Does no range check, so callers must stay on the screen. Column 80 of row 25 is byte 3998, the
// last cell of page 0.
Byte* Console::cell(int column, int row) {
  return &memory_[static_cast<std::size_t>(((row - 1) * kScreenColumns + column - 1) * 2)];
}

void Console::blank_row(int row, int from_column) {
  for (int c = from_column; c <= window_.right; ++c) {
    Byte* p = cell(c, row);
    p[0] = kBlank;
    p[1] = attribute_;
  }
}

void Console::clear_window() {
  for (int r = window_.top; r <= window_.bottom; ++r) blank_row(r, window_.left);
  cursor_column_[0] = window_.left - 1;
  cursor_row_[0] = window_.top - 1;
  refresh_if_due();
}

void Console::clear_to_line_end() {
  const int column = cursor_column_[0] + 1;
  const int row = cursor_row_[0] + 1;
  // The cursor may stand outside the window after set_cursor_position; nothing is blanked then.
  if (column >= window_.left && column <= window_.right) blank_row(row, column);
}

// Moves the window's rows from_row+1 … bottom up by one and blanks the bottom row.
void Console::scroll_up(int from_row) {
  const auto bytes = static_cast<std::size_t>(window_.width() * 2);
  // Goes from the top down so that each row is copied before it is overwritten; scroll_down runs
  // from the bottom up for the same reason.
  for (int r = from_row; r < window_.bottom; ++r)
    std::memmove(cell(window_.left, r), cell(window_.left, r + 1), bytes);
  blank_row(window_.bottom, window_.left);
}

// Moves the window's rows from_row … bottom-1 down by one and blanks from_row.
void Console::scroll_down(int from_row) {
  const auto bytes = static_cast<std::size_t>(window_.width() * 2);
  for (int r = window_.bottom; r > from_row; --r)
    std::memmove(cell(window_.left, r), cell(window_.left, r - 1), bytes);
  blank_row(from_row, window_.left);
}

void Console::insert_line() {
  const int row = cursor_row_[0] + 1;
  if (row >= window_.top && row <= window_.bottom) scroll_down(row);
}

void Console::delete_line() {
  const int row = cursor_row_[0] + 1;
  if (row >= window_.top && row <= window_.bottom) scroll_up(row);
}

// A line feed: the next row, scrolling the window when that row would pass its bottom edge.
void Console::line_feed() {
  // With the bottom at 25, a stored row of 24 scrolls and stays 24. A cursor below the window is
  // also brought back to its bottom row.
  if (cursor_row_[0] + 1 >= window_.bottom) {
    scroll_up(window_.top);
    cursor_row_[0] = window_.bottom - 1;
  } else {
    ++cursor_row_[0];
  }
}

void Console::new_line() {
  cursor_column_[0] = window_.left - 1;
  line_feed();
}

void Console::put_char(Byte ch) {
  switch (ch) {
    case kCarriageReturn:
      cursor_column_[0] = window_.left - 1;
      return;
    case kLineFeed:
      line_feed();
      return;
    case key::kBackspace:
      // Only moves the cursor and stops at the left edge; the character stays on the screen.
      if (cursor_column_[0] + 1 > window_.left) --cursor_column_[0];
      return;
    case kBell:
      bell();
      return;
    default:
      break;
  }
  Byte* p = cell(cursor_column_[0] + 1, cursor_row_[0] + 1);
  p[0] = ch;
  p[1] = attribute_;
  // The wrap happens as soon as the last column is filled, so a character in the bottom-right cell
  // scrolls the window at once.
  if (cursor_column_[0] + 1 >= window_.right) {
    new_line();
  } else {
    ++cursor_column_[0];
  }
}

// The beep of a BEL starts, and the program goes on while it sounds; a BEL meanwhile joins it.
void Console::bell() {
  const long long now = frontend_.clock_ms();
  // After a beep begun at 0 ms, a BEL at 60 ms is swallowed and one at 100 ms sounds again.
  if (bell_sounds_ && now < bell_ends_ms_) return;
  bell_sounds_ = true;
  bell_ends_ms_ = now + kBellMs;
  sound(kBellHz);
  no_sound();
}

void Console::write(std::string_view cp866) {
  for (char ch : cp866) put_char(static_cast<Byte>(ch));
  refresh_if_due();
}

void Console::write_line(std::string_view cp866) {
  write(cp866);
  put_char(kCarriageReturn);
  put_char(kLineFeed);
}

// The character before the cursor becomes a blank and the cursor stands on it. At the window's
// left edge that character is the last one of the row above, where a long line wrapped.
void Console::erase_typed_character() {
  auto& column = cursor_column_[0];
  auto& row = cursor_row_[0];
  // Within a row, step back, overwrite with a blank and step back again. A backspace cannot leave
  // the left edge, so the wrapped case below moves the cursor itself; on the window's top row
  // there is no row above to return to.
  if (column + 1 > window_.left || row + 1 <= window_.top) {
    write("\b \b");
    return;
  }
  --row;
  column = window_.right - 1;
  Byte* p = cell(column + 1, row + 1);
  p[0] = kBlank;
  p[1] = attribute_;
  refresh_if_due();
}

std::string Console::read_line(std::size_t max_length) {
  std::string line;
  for (;;) {
    const KeyCode k = read_key_code();
    if (k.ch == 0) continue;
    if (k.ch == key::kEnter) break;
    if (k.ch == key::kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        erase_typed_character();
      }
      continue;
    }
    // Rejected keys are neither stored nor echoed, which keeps the line and the screen in step for
    // Backspace.
    if (k.ch < 0x20 || line.size() >= max_length) continue;
    line += static_cast<char>(k.ch);
    put_char(k.ch);
  }
  write_line();
  return line;
}

void Console::set_cursor_position(int page, int row, int column) {
  if (!valid_page(page) || row < 0 || row >= kScreenRows || column < 0 || column >= kScreenColumns)
    return;
  cursor_row_[static_cast<std::size_t>(page)] = row;
  cursor_column_[static_cast<std::size_t>(page)] = column;
}

int Console::cursor_page_row(int page) const {
  return valid_page(page) ? cursor_row_[static_cast<std::size_t>(page)] : 0;
}

int Console::cursor_page_column(int page) const {
  return valid_page(page) ? cursor_column_[static_cast<std::size_t>(page)] : 0;
}

void Console::write_char_at_cursor(int page, Byte ch, int count) {
  if (!valid_page(page)) return;
  const auto p = static_cast<std::size_t>(page);
  int offset = (cursor_row_[p] * kScreenColumns + cursor_column_[p]) * 2;
  auto cells = this->page(page);
  // Steps over the attribute bytes, runs on into the next row and stops at the end of the page, so
  // a large count cannot reach the next one.
  for (int i = 0; i < count && offset < kPageBytes; ++i, offset += 2)
    cells[static_cast<std::size_t>(offset)] = ch;
  refresh_if_due();
}

Byte Console::read_key() {
  // The scan code of an extended key is kept from the previous call and handed out without asking
  // the front end; -1 means none is kept.
  if (pending_scan_ >= 0) {
    const auto scan = static_cast<Byte>(pending_scan_);
    pending_scan_ = -1;
    return scan;
  }
  refresh();
  const KeyCode k = frontend_.next_key();
  if (k.ch == 0) pending_scan_ = k.scan;
  return k.ch;
}

KeyCode Console::read_key_code() {
  const Byte ch = read_key();
  if (ch != 0) return KeyCode{ch, 0};
  // The zero just read left its scan code pending, so this second read does not wait.
  return KeyCode{0, read_key()};
}

bool Console::key_pressed() {
  // A scan code still to be delivered counts as a key.
  if (pending_scan_ >= 0) return true;
  refresh();
  return frontend_.key_waiting();
}

void Console::sound(int hz) {
  refresh();
  frontend_.tone(hz);
}

void Console::no_sound() {
  frontend_.tone(0);
}

void Console::delay(int milliseconds) {
  refresh();
  frontend_.sleep_ms(milliseconds);
}

int Console::run_shell() {
  refresh();  // the interpreter starts on the screen as the program left it
  const int status = frontend_.run_shell();
  refresh();
  return status;
}

void Console::exit(int code) {
  refresh();
  frontend_.end_program(code);
  std::abort();  // a front end never returns from end_program
}

// The view points at the live screen memory instead of copying it, so it must not outlive the
// console.
ScreenView Console::view() const {
  ScreenView v;
  v.cells = memory_.data();
  v.cursor_column = cursor_column_[0] + 1;
  v.cursor_row = cursor_row_[0] + 1;
  v.cursor_shape = cursor_shape_;
  v.cursor_visible = cursor_visible();
  return v;
}

void Console::refresh() {
  frontend_.show(view());
  // Taken after showing, so the time spent drawing does not count towards the next 50 ms.
  shown_ms_ = frontend_.clock_ms();
}

void Console::refresh_if_due() {
  if (frontend_.clock_ms() - shown_ms_ >= kShowEveryMs) refresh();
}

}  // namespace platform
