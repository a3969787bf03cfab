/*
 * Draws a framed message over the lower part of the screen and blocks until a key answers it. The
 * plain message and the question share one way of opening and closing the window, and closing
 * blanks the area instead of restoring what it covered. A caller that had something there must
 * paint it again, as the editor does after F2 by setting its grid window and redrawing the first
 * page. Fault texts are put together from an error code and a row number.
 */
#include "vu4emu/screens/error_window.hpp"

#include <string>

#include "platform/cp866.hpp"
#include "toolkit/windows.hpp"
#include "vu4emu/screens/screen_parts.hpp"

namespace vu4emu {
namespace {

using platform::operator""_cp866;
using E = SequencerError;

constexpr std::string_view kExecutionTitle = " Помилка виконання "_cp866;
constexpr int kExecutionTitleColumn = 28;
constexpr std::string_view kInputTitle = " Помилка набору "_cp866;
constexpr int kInputTitleColumn = 30;
constexpr std::string_view kSaveTitle = " Помилка запису "_cp866;
constexpr int kSaveTitleColumn = 30;
constexpr std::string_view kInRow = " в рядку "_cp866;
constexpr std::string_view kSaveFailed = "Файл mpr.vu4 не записано, старий файл не змiнено"_cp866;
constexpr std::string_view kQuestionTitle = " Попередження "_cp866;
constexpr int kQuestionTitleColumn = 31;
constexpr std::string_view kAlreadyOpen = "Програму вже вiдкрито в цьому каталозi"_cp866;
constexpr std::string_view kGoOnKeys = "Продовжити - <Enter>, вихiд - <Esc>"_cp866;
constexpr std::string_view kChangedOnDisk =
    "Файл mpr.vu4 змiнено на диску пiсля останнього читання або запису"_cp866;
constexpr std::string_view kReplaceKeys = "Замiнити файл - <Enter>, не записувати - <Esc>"_cp866;

// The window: screen rows 8-25, the frame on screen rows 9-13, the message on row 11.
constexpr platform::TextWindow kErrorArea{1, 8, platform::kScreenColumns, platform::kScreenRows};
// The longest fault text, that of bad_adr, has 55 characters; with the 9 of kInRow and a
// three-digit row it takes 67 and ends at column 72, short of the frame's right line at column 79.
constexpr int kMessageColumn = 6;
constexpr int kMessageRow = 4;
// A question: its message on row 10, the keys that answer it on row 12.
constexpr int kQuestionRow = 3;
constexpr int kKeysRow = 5;

// The window is set before anything is drawn, because the clearing and the coordinates of the
// frame and texts are relative to it. The title comes after the frame since it overwrites part of
// the frame's top line.
void open_window(platform::Console& console, int title_column, std::string_view title) {
  console.set_window(kErrorArea);
  console.clear_window();
  frame(console, 2, 2, 79, 6);
  write_at(console, title_column, 2, title);
}

// Clears while the window is still the lower area; resetting first would wipe the whole screen,
// the menu bar included.
void close_window(platform::Console& console) {
  console.clear_window();
  toolkit::reset_window(console);
}

void show_window(platform::Console& console, int title_column, std::string_view title,
                 std::string_view message) {
  open_window(console, title_column, title);
  write_at(console, kMessageColumn, kMessageRow, message);
  console.read_key_code();
  close_window(console);
}

// Shows the message and its keys, then holds the caller until one of the two answers is pressed.
bool ask(platform::Console& console, std::string_view message, std::string_view keys) {
  open_window(console, kQuestionTitleColumn, kQuestionTitle);
  write_at(console, kMessageColumn, kQuestionRow, message);
  write_at(console, kMessageColumn, kKeysRow, keys);
  platform::KeyCode k;
  // The character is what counts: arrow and function keys arrive with ch 0, match neither answer
  // and are read past.
  do k = console.read_key_code();
  while (k.ch != platform::key::kEnter && k.ch != platform::key::kEsc);
  close_window(console);
  return k.ch == platform::key::kEnter;
}

}  // namespace

// Gives an empty view for none and for a code without a case, so a new code needs its text added
// here.
std::string_view error_message(SequencerError error) {
  switch (error) {
    case E::address_overflow:
      return "Звернення до адреси бiльшiй нiж 7777"_cp866;
    case E::undefined_signals:
      return "Невизначений стан сигналiв MS,CCE,COM"_cp866;
    case E::undefined_cce:
      return "Невизначений сигнал CCE"_cp866;
    case E::numbering:
      return "Помилка нумерацii рядкiв"_cp866;
    case E::unknown_inst:
      return "Неiснуючий код инструкцii"_cp866;
    case E::unknown_mnem:
      return "Помилка мнемонiки"_cp866;
    case E::mnem_inst_mismatch:
      return "Невiдповiднiсть мнемонiки коду инструкцii"_cp866;
    case E::no_microprogram:
      return "Нема мiкрокоманди"_cp866;
    case E::bad_adr:
      return "Помилка в адресi розташування мiкрокоманди (поле \"Аdr\")"_cp866;
    case E::bad_p:
      return "Помилка адреси в полi \"P\""_cp866;
    case E::bad_x:
      return "Помилковий сигнал X"_cp866;
    case E::bad_cce:
      return "Помилковий сигнал CCE"_cp866;
    case E::bad_com:
      return "Помилковий сигнал COM"_cp866;
    case E::bad_rld:
      return "Помилковий сигнал RLD"_cp866;
    case E::bad_ci:
      return "Помилковий сигнал CI"_cp866;
    case E::bad_m:
      return "Помилка адреси в полi \"M\""_cp866;
    case E::bad_v:
      return "Помилка адреси в полi \"V\""_cp866;
    case E::bad_lc:
      return "Помилка логiчних сигналiв в полi \"LS\""_cp866;
    case E::bad_oe:
      return "Помилковий сигнал OE"_cp866;
    case E::none:
    default:
      return {};
  }
}

// Decides both the title and its column in show_error. A new code raised while the microprogram
// runs has to be listed here, or it is shown under the input title.
bool is_execution_error(SequencerError error) {
  return error == E::address_overflow || error == E::undefined_signals || error == E::undefined_cce;
}

std::string_view error_title(SequencerError error) {
  return is_execution_error(error) ? kExecutionTitle : kInputTitle;
}

// For unknown_mnem and row 12 this gives "Помилка мнемонiки в рядку 12". With none only the row
// part is left, so callers test for an error first, as run_to_end does.
std::string error_line(SequencerError error, int row) {
  return std::string(error_message(error)) + std::string(kInRow) + std::to_string(row);
}

// The column is chosen by the same test as the title, because the two titles differ in length, 19
// and 16 characters.
void show_error(platform::Console& console, SequencerError error, int row) {
  show_window(console, is_execution_error(error) ? kExecutionTitleColumn : kInputTitleColumn,
              error_title(error), error_line(error, row));
}

void show_save_error(platform::Console& console) {
  show_window(console, kSaveTitleColumn, kSaveTitle, kSaveFailed);
}

bool ask_open_anyway(platform::Console& console) {
  return ask(console, kAlreadyOpen, kGoOnKeys);
}

// On false the editor's save returns at once, leaving both the file and the table in memory
// untouched.
bool ask_replace_changed(platform::Console& console) {
  return ask(console, kChangedOnDisk, kReplaceKeys);
}

}  // namespace vu4emu
