// Start-up, the twelve-entry main menu bar and its dispatch, and what every mode shares with the
// shell: the status line, key reading through the quit test, the windows on page 1.
#pragma once

#include "menushell/program_shell.hpp"
#include "platform/console.hpp"
#include "tabsynt/screens/state.hpp"

namespace tabsynt {

using platform::Console;

// The menu entries; each one's status text is shown while its mode runs.
enum Entry {
  kEntryM = 1,
  kEntryU,
  kEntryMP,
  kEntryRT,
  kEntryRK,
  kEntryLM,
  kEntryLU,
  kEntryLMP,
  kEntryLT,
  kEntryLK,
  kEntryHelp,
  kEntryQuit,
  kMainStatus = kEntryQuit,  // the exit entry's text is the main status text
};

// What tabsynt passes to the shared shell.
const menushell::ShellTexts& shell_texts();

// The whole program: start-up, then the menu bar until the program ends.
void run_tabsynt(Console& console);

// The status line of an entry (kMainStatus: the main text).
void show_status(Console& console, int entry);

// The next key; a typed Q or q ends the program.
platform::KeyCode read_key(Console& console, TabsyntState& state);
// A typed Q or q ends the program; other characters and extended keys do nothing.
void quit_check(Console& console, TabsyntState& state, platform::KeyCode key);

// A window saved on page 1 and its closing.
void open_window(Console& console, TabsyntState& state, int x1, int y1, int x2, int y2, int fg,
                 int bg, int style);
void close_window(Console& console, TabsyntState& state);

using menushell::write_at;

}  // namespace tabsynt
