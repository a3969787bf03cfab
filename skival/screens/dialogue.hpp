// What the input screens share: texts at absolute screen cells, typed lines with the quit test,
// Y/N answers.
#pragma once

#include <string>
#include <string_view>

#include "menushell/program_shell.hpp"
#include "platform/console.hpp"
#include "skival/screens/state.hpp"

namespace skival {

// Prompts and typed lines of the input screens start at column 3, from screen row 3 on.
inline constexpr int kPromptColumn = 3;
inline constexpr int kFirstPromptRow = 3;

using menushell::write_at;

// A line typed at an absolute screen cell. A line holding a Q in either case ends the program.
std::string read_typed_line(platform::Console& console, int column, int row);

enum class Answer { yes, no, other };

// A key read for a Y/N question (either case); a typed Q ends the program.
Answer read_answer(platform::Console& console, const SkivalState& state);

// The screen row the cursor stands on.
int cursor_screen_row(const platform::Console& console);

// Where the Y/N question about a line just typed at the prompt column goes, read from the cursor
// the echo left: on the last row of the typed text, seven blanks after it (column length + 10
// for a line that fits its row), or against the main frame when only that still clears the
// text; otherwise at the prompt column of the row below, so that the question never covers what
// was typed.
struct QuestionPlace {
  int column = 0;
  int row = 0;
};
QuestionPlace question_place(const platform::Console& console, std::string_view line,
                             std::string_view question);

}  // namespace skival
