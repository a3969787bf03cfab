// The quit rules and key reading of the shell. Only characters the user typed can end the
// program: an extended key arrives as a 0 and a scan code, and the scan code never does, even
// when its value is the code of a Q (PgDn 81, Alt+F10 113).
#pragma once

#include <string>
#include <string_view>

#include "menushell/program_shell.hpp"
#include "platform/frontend.hpp"

namespace menushell {

using platform::KeyCode;

// A typed Q or q puts back the screen saved on page 1, shows the cursor (and, where the program
// wants it, resets the screen to text mode) and ends the program with exit code 0. Any other
// character does nothing.
void quit_check(Console& console, const ShellTexts& shell, const ShellState& state, Byte typed);

// The next key, both bytes at once; a typed character has passed quit_check.
KeyCode read_key(Console& console, const ShellTexts& shell, const ShellState& state);

// True for the extended key with this scan code, and for the typed character of the same code:
// a typed "D" acts as F10 (68), ";" as F1 (59), "<" as F2 (60).
bool acts_as(KeyCode key, Byte scan);

// The F10 key of menus and pagers, or a typed "D".
bool is_f10(KeyCode key);

// True when the line holds a Q in either case.
bool has_quit_letter(std::string_view line);

// Ends the program with exit code 0 when a typed line holds a Q (the screen as it is, or reset to
// text mode where the program wants it).
void quit_on_typed_line(Console& console, const ShellTexts& shell, std::string_view line);

// The exit entry of the bar: text mode (which clears the screen), the cursor shown, exit code 0.
[[noreturn]] void quit_program(Console& console);

// Reads one line with echo and drops it.
void wait_for_enter(Console& console);

// Waits for Enter without echo, as toolkit::wait_for_enter_key, but through read_key: every
// typed character passes quit_check first.
void wait_for_enter_key(Console& console, const ShellTexts& shell, const ShellState& state);

}  // namespace menushell
