// Start-up: text mode, the patterned background, the main framed area, the status line, the menu
// names and the title window that waits for Enter.
#pragma once

#include "menushell/program_shell.hpp"

namespace menushell {

// The main framed area (1, 2)-(80, 24), white on black, double frame, saved on page 1; its
// inside becomes the current window.
void open_main_area(Console& console, ShellState& state);

// The whole start-up up to the closed title window; the menu position is back on entry 1.
void start_up(Console& console, const ShellTexts& shell, ShellState& state);

}  // namespace menushell
