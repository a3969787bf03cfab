#include "skival/screens/dialogue.hpp"

#include <algorithm>

#include "menushell/quit_check.hpp"
#include "skival/screens/shell.hpp"
#include "toolkit/windows.hpp"

namespace skival {

std::string read_typed_line(platform::Console& console, int column, int row) {
  toolkit::place_cursor(console, 0, column, row);
  std::string line = console.read_line();
  menushell::quit_on_typed_line(console, shell_texts(), line);
  return line;
}

Answer read_answer(platform::Console& console, const SkivalState& state) {
  const platform::KeyCode key = menushell::read_key(console, shell_texts(), state.shell);
  if (key.ch == 'Y' || key.ch == 'y') return Answer::yes;
  if (key.ch == 'N' || key.ch == 'n') return Answer::no;
  return Answer::other;
}

int cursor_screen_row(const platform::Console& console) {
  return console.window().top + console.cursor_row() - 1;
}

QuestionPlace question_place(const platform::Console& console, std::string_view line,
                             std::string_view question) {
  // The text runs from the prompt column on and wraps at the window's right edge; the echo ends
  // with a line end, which comes one row further when the last character filled its row.
  const platform::TextWindow& window = console.window();
  const int last = kPromptColumn - window.left + static_cast<int>(line.size()) - 1;
  const int last_column = window.left + last % window.width();
  const bool filled_its_row = last_column == window.right;
  const int last_row = cursor_screen_row(console) - (filled_its_row ? 2 : 1);
  const int length = static_cast<int>(question.size());
  const int after_text = last_column + 8;
  const int against_frame = window.right - length + 1;
  if (after_text + length - 1 <= window.right) return {after_text, last_row};
  if (against_frame > last_column + 1) return {against_frame, last_row};
  return {kPromptColumn, last_row + 1};
}

}  // namespace skival
