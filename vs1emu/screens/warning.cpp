#include "vs1emu/screens/warning.hpp"

#include <string>

#include "platform/cp866.hpp"
#include "toolkit/windows.hpp"

namespace vs1emu {
namespace {

using platform::operator""_cp866;
namespace tk = toolkit;
namespace vs1 = toolkit::vs1_flavour;

// The prompt (or the question) at (21, 4) of the inside.
inline constexpr int kPromptColumn = 21;
inline constexpr int kPromptRow = 4;
// The answer is its first character; taking only one keeps the blank written before every try
// enough to wipe the last one.
inline constexpr std::size_t kAnswerLength = 1;

// The window's last screen row: 15 for a warning. A question's window has one row more, so that
// the line break of the answer's Enter does not scroll the window.
inline constexpr int kWarningBottom = 15;
inline constexpr int kQuestionBottom = 16;

// Saves the screen and opens the window with the message; the caller waits for the student.
tk::ScreenSave open_warning(platform::Console& console, std::string_view message, int bottom) {
  tk::ScreenSave save = tk::save_screen(console);
  tk::reset_window(console);
  // Double frame, frame and inside 7 on 0, title 0 on 7.
  vs1::open_titled_window(console, {7, 10, 73, bottom, vs1::kDouble, 7, 0, 7, 0, 0, 7},
                          " Предупреждение "_cp866);
  vs1::write_at(console, 2, 2, message, 7, 0);
  return save;
}

void close_warning(platform::Console& console, const tk::ScreenSave& save) {
  tk::restore_screen(console, save);
  tk::reset_window(console);
}

}  // namespace

void show_warning(platform::Console& console, std::string_view message) {
  const tk::ScreenSave save = open_warning(console, message, kWarningBottom);
  vs1::write_at(console, kPromptColumn, kPromptRow, "Нажмите любую клавишу..."_cp866, 7, 0);
  console.read_key_code();
  close_warning(console, save);
}

bool ask_in_warning(platform::Console& console, std::string_view message,
                    std::string_view question) {
  const tk::ScreenSave save = open_warning(console, message, kQuestionBottom);
  vs1::write_at(console, kPromptColumn, kPromptRow, question, 7, 0);
  vs1::show_cursor(console);
  const bool yes =
      read_yes_no(console, kPromptColumn + static_cast<int>(question.size()), kPromptRow);
  vs1::hide_cursor(console);
  close_warning(console, save);
  return yes;
}

bool read_yes_no(platform::Console& console, int column, int row) {
  for (;;) {
    console.move_cursor(column, row);
    console.write(" ");
    console.move_cursor(column, row);
    const std::string answer = console.read_line(kAnswerLength);
    const char first = answer.empty() ? '\0' : answer[0];
    if (first == 'y' || first == 'Y' || first == "д"_cp866[0] || first == "Д"_cp866[0]) return true;
    if (first == 'n' || first == 'N' || first == "н"_cp866[0] || first == "Н"_cp866[0])
      return false;
  }
}

}  // namespace vs1emu
