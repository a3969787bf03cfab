// Small windows the programs share: the "OK" box, the new-sheet pause of printouts and the report
// of a failed printer write.
#pragma once

#include "menushell/program_shell.hpp"

namespace menushell {

// A blinking "OK" in a small box at (38, 15)-(43, 17); waits for Enter, other keys change nothing.
void ok_box(Console& console, ShellState& state);

// The program's new-sheet text in a red box; any key continues, a typed Q ends the program.
void new_sheet_pause(Console& console, const ShellTexts& shell, ShellState& state);

// A printer write that failed with the error number: the message at (5, 23), white on black;
// waits for Enter. The program then goes back to its menu with all its data.
void report_printer_error(Console& console, int error);

}  // namespace menushell
