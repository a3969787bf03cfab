/*
 * Fills array M from typed lines and lets wrong rows be typed again later. enter_array_m asks for
 * the form, has clear_arrays prepare the state for it and hands over to type_rows, which stores
 * each line with store_row_line and leaves once check_rows reports no error. confirm_rows and
 * correct_rows work as a pair for the listings: after N the second runs type_rows on the array as
 * it stands, without clearing, so rows that are not retyped keep their entries.
 */
#include "partimop/screens/array_input.hpp"

#include <algorithm>
#include <string>

#include "partimop/screens/work_window.hpp"
#include "toolkit/windows.hpp"

namespace partimop {
namespace {

namespace tk = toolkit;
namespace pm = toolkit::partimop_flavour;

inline constexpr std::string_view kQuitHint = "Вихiд -> \"Q\""_cp866;
inline constexpr std::string_view kFormQuestion = "Матриця сумiсностi  S   Y/N -?"_cp866;
inline constexpr std::string_view kInitialising = " Iнiцiалiзацiя"_cp866;
inline constexpr std::string_view kOfArray = "    масиву   M"_cp866;
inline constexpr std::string_view kOfInverseArray = "  масиву iнверсного M"_cp866;

inline constexpr std::string_view kOverflowBefore = " ПЕРЕПОВНЕННЯ  "_cp866;
inline constexpr std::string_view kOverflowAfter = "  РЯДКУ"_cp866;
inline constexpr std::string_view kWrongBefore = " ПОМИЛКА  В  РЯДКУ -  "_cp866;
// These spaces wipe the tail of a longer message left at the same place: an overflow in row 12
// takes 24 characters, a wrong entry in row 3 only 23 before them.
inline constexpr std::string_view kWrongAfter = "    ";

inline constexpr std::string_view kCorrect = " ВIРНО Y/N ? "_cp866;
inline constexpr std::string_view kHowTo1 = "   При корегуваннi введiть"_cp866;
inline constexpr std::string_view kHowTo2 = "  тiлькi помилковi рядкi"_cp866;
inline constexpr std::string_view kHowTo3 = "i символ \"@\" для завершення"_cp866;

inline constexpr std::size_t kLineLimit = 255;
inline constexpr int kFirstInputRow = 2;
inline constexpr int kLastInputRow = 18;

void report(platform::Console& console, const RowCheck& check) {
  console.move_cursor(30, 2);
  console.write("\a");
  console.write(check_message(check));
}

}  // namespace

// Expects a failed check: any kind but overflow gets the wrong-entry text, which is why type_rows
// returns on passed and no_count before reporting.
std::string check_message(const RowCheck& check) {
  const bool overflow = check.kind == RowCheck::overflow;
  return std::string(overflow ? kOverflowBefore : kWrongBefore) + std::to_string(check.row) +
         std::string(overflow ? kOverflowAfter : kWrongAfter);
}

void type_rows(platform::Console& console, PartimopState& state) {
  tk::set_colors(console, 15, 0);
  int screen_row = kFirstInputRow;
  bool error = false;  // a check message is on the screen
  for (;;) {
    console.move_cursor(5, screen_row);
    const std::string line = console.read_line(kLineLimit);
    // The row after the echo: the next one, or further when a long line wrapped.
    const int next_row = console.cursor_row();
    const LineKind kind = store_row_line(state.m, line);
    if (kind == LineKind::finish || (kind == LineKind::stored && error)) {
      const RowCheck check = check_rows(state.m);
      if (check.kind == RowCheck::passed || check.kind == RowCheck::no_count) return;
      // Not set back during this call, so a corrected row can end the input without another "@".
      error = true;
      report(console, check);
    }
    // Taking the larger value moves down at least one row: after typing on row 4 the next line
    // goes to row 5, or to row 6 if a wrapped echo ended there.
    screen_row = std::max(next_row, screen_row + 1);
    if (screen_row >= kLastInputRow) {
      // From here on every line is typed on the last row while the earlier ones scroll up.
      screen_row = kLastInputRow;
      console.move_cursor(1, kLastInputRow);
      console.insert_line();
    }
  }
}

void enter_array_m(platform::Console& console, PartimopState& state) {
  pm::hide_cursor(console, state.cursor);
  for (;;) {
    write_at(console, 30, 2, kQuitHint);
    write_at(console, 24, 4, kFormQuestion);
    const int key = prompt_key(console);
    if (key == 'Q') {
      pm::show_cursor(console, state.cursor);
      tk::reset_window(console);
      return;
    }
    // Drawn before the key is judged; after a key other than Y or N clear_window wipes it and the
    // question is put again.
    pm::draw_frame(console, 20, 6, 60, 10);
    write_at(console, 22, 8, kInitialising);
    if (key == 'Y' || key == 'N') {
      const InputForm form = key == 'Y' ? InputForm::compatibility : InputForm::inverse;
      console.write(form == InputForm::compatibility ? kOfArray : kOfInverseArray);
      clear_arrays(state, form);
      break;
    }
    console.clear_window();
  }
  pm::show_cursor(console, state.cursor);
  console.clear_window();
  type_rows(console, state);
  pm::hide_cursor(console, state.cursor);
  pm::show_cursor(console, state.cursor);
}

char confirm_rows(platform::Console& console, PartimopState& state) {
  for (;;) {
    console.move_cursor(30, 18);
    tk::set_colors(console, 4, 7);
    console.write(kCorrect);
    const int key = prompt_key(console);
    // Restored before the answer is judged, so that whatever the caller writes next does not
    // inherit the question's colours.
    tk::set_colors(console, 15, 0);
    if (key == 'N') {
      pm::draw_frame(console, 20, 7, 55, 14);
      write_at(console, 25, 9, kHowTo1);
      write_at(console, 25, 11, kHowTo2);
      write_at(console, 25, 13, kHowTo3);
      toolkit::wait_for_enter_key(console);
      // The cursor is needed for the typing in correct_rows, which hides it again at its end.
      pm::show_cursor(console, state.cursor);
      return 'N';
    }
    if (key == 'Y') return 'Y';
  }
}

void correct_rows(platform::Console& console, PartimopState& state) {
  console.clear_window();
  if (state.mode != ShellMode::test) {
    tk::reset_window(console);
    pm::open_titled_window(console, 1, 5, 80, 24, kHints[1]);
  }
  // A new call starts with no error noted, so the correction needs "@" to run its first check.
  type_rows(console, state);
  pm::hide_cursor(console, state.cursor);
}

}  // namespace partimop
