// The one-line main menu bar on row 1 and the status line on row 25.
#pragma once

#include "menushell/program_shell.hpp"

namespace menushell {

// The screen column of entry 1 … count.
int entry_column(const ShellTexts& shell, int entry);

// The entry whose name starts at the column; 0 when none does.
int entry_at_column(const ShellTexts& shell, int column);

// The entry's status text (the main text for the last entry) at the status column of row 25,
// white on black, padded to the status width.
void show_status(Console& console, const ShellTexts& shell, int entry);
void show_main_status(Console& console, const ShellTexts& shell);

// Every entry name at its column of row 1, white on black.
void draw_menu_names(Console& console, const ShellTexts& shell);

// Moves the highlight with Left and Right (wrapping at both ends) until Enter; leaves the choice
// in state.column and state.entry, the chosen name still highlighted. A typed Q or q ends the
// program.
void main_menu_bar(Console& console, const ShellTexts& shell, ShellState& state);

}  // namespace menushell
