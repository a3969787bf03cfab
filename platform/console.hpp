// The emulated DOS text machine a program runs on: video pages 0-3, the text-screen layer with its
// window, attribute and cursor, the video BIOS services, the keyboard, speaker, printer, the child
// command interpreter and the program exit. One Console exists per program run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/cp866.hpp"
#include "platform/files.hpp"
#include "platform/frontend.hpp"
#include "platform/printer.hpp"

namespace platform {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kPageCount = 4;
inline constexpr int kPageStride = 4096;  // bytes from one video page to the next
inline constexpr int kPageBytes = kScreenColumns * kScreenRows * 2;  // 4000
inline constexpr Byte kColourTextMode = 3;

// DOS key codes: scan codes of extended keys (they arrive after a 0) and the ordinary controls.
namespace key {
inline constexpr Byte kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32;
inline constexpr Byte kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                      kF8 = 66, kF9 = 67, kF10 = 68, kAltF10 = 113;
inline constexpr Byte kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                      kDown = 80, kPgDn = 81, kInsert = 82, kDelete = 83;
// Alt+letter: 0 and the scan code of the letter's key (Alt+Q 16 … Alt+P 25, Alt+A 30 … Alt+L 38,
// Alt+Z 44 … Alt+M 50), for a Latin letter in either case; nothing for any other character.
std::optional<Byte> alt_letter_scan(char letter);
}  // namespace key

// Cursor shapes: start scan line in the high byte, end line in the low byte; bit 5 of the start
// line hides the cursor.
inline constexpr std::uint16_t kHiddenCursor = 0x2000;
inline constexpr std::uint16_t kNormalCursor = 0x0607;

// A window of the text-screen layer: absolute 1-based corners, inclusive.
struct TextWindow {
  int left = 1, top = 1, right = kScreenColumns, bottom = kScreenRows;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  friend bool operator==(const TextWindow&, const TextWindow&) = default;
};

class Console {
 public:
  explicit Console(Frontend& frontend);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // --- video memory -------------------------------------------------------------------------
  // All four pages, 4096 bytes apart; page p starts at p * kPageStride.
  std::span<Byte> video_memory() { return memory_; }
  std::span<const Byte> video_memory() const { return memory_; }
  // The 4000 bytes of one page (0-3).
  std::span<Byte> page(int p);
  std::span<const Byte> page(int p) const;
  // BIOS data: the current video mode and the columns of a screen row.
  Byte video_mode() const { return video_mode_; }
  int columns_per_row() const { return kScreenColumns; }
  // Switches to 80x25 colour text: page 0 blank in light grey on black, the whole screen as the
  // window, attribute 7, cursor at the top-left in the normal shape.
  void set_text_mode();
  // The snow check setting: off, since no display of ours shows snow; settable to exercise the
  // code that waits for the retrace.
  bool snow_check() const { return snow_check_; }
  void set_snow_check(bool on) { snow_check_ = on; }
  // Reads of the display status port so far.
  long display_status_reads() const { return display_status_reads_; }
  // The display status port 0x3DA; bit 0 alternates from one read to the next.
  Byte read_display_status();

  // --- text-screen layer (coordinates relative to the current window unless said) -----------
  // Makes the absolute rectangle the current window and moves the cursor to its top-left cell;
  // an impossible rectangle is ignored.
  void set_window(int left, int top, int right, int bottom);
  void set_window(const TextWindow& w) { set_window(w.left, w.top, w.right, w.bottom); }
  const TextWindow& window() const { return window_; }
  Byte attribute() const { return attribute_; }
  void set_attribute(Byte attribute) { attribute_ = attribute; }
  // Foreground: a value above 15 sets blink, colour = value mod 16. Background: value mod 8.
  void set_foreground(int colour);
  void set_background(int colour);
  // Cursor move inside the window; a move outside it is ignored.
  void move_cursor(int column, int row);
  int cursor_column() const;  // relative to the window
  int cursor_row() const;
  // Blanks the window in the current attribute and puts the cursor at its top-left cell.
  void clear_window();
  // Blanks from the cursor to the window's right edge.
  void clear_to_line_end();
  // Inserts a blank line at the cursor row (lines below move down) / deletes it (lines below
  // move up), inside the window.
  void insert_line();
  void delete_line();
  // Text output at the cursor in the current attribute: wraps at the window's right edge and
  // scrolls the window at its bottom edge. CR, LF, BS act as on DOS; BEL sounds and prints
  // nothing, without waiting for the beep to end: BELs that come while a beep sounds (100 ms)
  // join it.
  void write(std::string_view cp866);
  void write_line(std::string_view cp866 = {});
  // Reads a line with echo: printable keys echo (up to max_length of them) and wrap as text
  // output does, Backspace erases (back onto the row above where the line wrapped), Enter ends
  // and is echoed as a line end. Extended keys are ignored.
  std::string read_line(std::size_t max_length = 255);

  // --- video BIOS ---------------------------------------------------------------------------
  void set_cursor_shape(std::uint16_t shape) { cursor_shape_ = shape; }
  std::uint16_t cursor_shape() const { return cursor_shape_; }
  bool cursor_visible() const { return (cursor_shape_ & 0x2000) == 0; }
  // Cursor of a page (0-3) at a 0-based absolute position; outside the screen is ignored.
  // Page 0's cursor is the cursor of the text-screen layer.
  void set_cursor_position(int page, int row, int column);
  int cursor_page_row(int page) const;  // 0-based
  int cursor_page_column(int page) const;
  // Writes a character count times from a page's cursor on, leaving attributes and the cursor
  // as they were.
  void write_char_at_cursor(int page, Byte ch, int count = 1);

  // --- keyboard -----------------------------------------------------------------------------
  // Next key without echo: an extended key gives 0, and its scan code on the next call.
  Byte read_key();
  // Both bytes of the next key at once.
  KeyCode read_key_code();
  bool key_pressed();

  // --- speaker and timing -------------------------------------------------------------------
  void sound(int hz);
  void no_sound();
  void delay(int milliseconds);

  // --- printer, command interpreter, exit ---------------------------------------------------
  Printer& printer() { return printer_; }
  // Runs the user's command interpreter; afterwards the screen is shown again as it was.
  int run_shell();
  // Ends the program with an exit code, restoring the terminal.
  [[noreturn]] void exit(int code);
  // The picture of the program's state beside the screen, where the front end has room for one
  // (see ShownPicture).
  void set_picture_source(PictureSource source) { frontend_.set_picture_source(std::move(source)); }

  // Shows the current picture on the front end: done by itself before every key wait and delay,
  // and while the program works between them at least every 50 ms (at each change to the
  // screen, and at each line read from a file opened with open_text_file()).
  void refresh();
  // Shows the picture when it has not been shown for 50 ms.
  void refresh_if_due();
  // A course file read for the screen: TextFile::open, and the picture keeps showing while the
  // file is read line by line, so that a message written before ("please wait") appears.
  std::optional<TextFile> open_text_file(std::string_view name, std::size_t budget);
  ScreenView view() const;

 private:
  Byte* cell(int column, int row);  // absolute 1-based, page 0
  void put_char(Byte ch);
  void erase_typed_character();
  void line_feed();
  void new_line();
  void scroll_up(int from_row);
  void scroll_down(int from_row);
  void blank_row(int row, int from_column);
  void bell();

  Frontend& frontend_;
  std::array<Byte, kPageStride * kPageCount> memory_{};
  Byte video_mode_ = kColourTextMode;
  Byte display_status_ = 0;
  long display_status_reads_ = 0;
  bool snow_check_ = false;
  TextWindow window_{};
  Byte attribute_ = 0x07;
  std::array<int, kPageCount> cursor_row_{};  // 0-based absolute, per page
  std::array<int, kPageCount> cursor_column_{};
  std::uint16_t cursor_shape_ = kNormalCursor;
  int pending_scan_ = -1;
  long long shown_ms_ = 0;  // when the picture was last shown, on the front end's clock
  bool bell_sounds_ = false;
  long long bell_ends_ms_ = 0;
  Printer printer_;
};

}  // namespace platform
