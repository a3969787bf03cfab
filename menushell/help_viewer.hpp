// The help pager: the program's help file, 19 lines a page, in a single-framed window over the
// main area, with a prompt that continues (Enter), goes on below (another key) or stops (F10).
#pragma once

#include "menushell/program_shell.hpp"

namespace menushell {

inline constexpr std::size_t kHelpLineLimit = 255;

void help_viewer(Console& console, const ShellTexts& shell, ShellState& state);

}  // namespace menushell
