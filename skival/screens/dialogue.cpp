#include "skival/screens/dialogue.hpp"

#include <algorithm>

#include "menushell/quit_check.hpp"
#include "skival/screens/shell.hpp"
#include "toolkit/windows.hpp"

namespace skival {

void write_at(platform::Console& console, int column, int row, std::string_view text) {
  toolkit::place_cursor(console, 0, column, row);
  console.write(text);
}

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

int question_column(std::string_view line, std::string_view question) {
  // The main frame's inside ends at column 79.
  const int fits = platform::kScreenColumns - static_cast<int>(question.size());
  return std::min(static_cast<int>(line.size()) + 10, fits);
}

}  // namespace skival
