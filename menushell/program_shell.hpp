// What a program of the synthesis family (tabsynt, skival) tells the shared shell about itself:
// its menu entries with their status texts, where its status line and title stand, its help file
// and how it ends; and the shell's own state, which the program keeps in its state record.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "toolkit/windows.hpp"

namespace menushell {

using platform::Byte;
using platform::Console;

// The menu bar stands on screen row 1; its first name at column 5, each next one the previous
// name's length + 4 columns further.
inline constexpr int kMenuRow = 1;
inline constexpr int kFirstColumn = 5;
inline constexpr int kNameGap = 4;

// Every window of the shell and of its programs is saved on this hidden page.
inline constexpr int kWindowPage = 1;

// One entry of the menu bar: its name and the text the status line shows while it runs (CP866).
struct MenuEntry {
  std::string_view name;
  std::string_view status;
};

// A text at an absolute screen cell.
struct TextAt {
  int column = 1;
  int row = 1;
  std::string_view text;
};

// A text at an absolute screen cell, in the current colours; it flows on in the current window.
inline void write_at(Console& console, int column, int row, std::string_view text) {
  toolkit::place_cursor(console, 0, column, row);
  console.write(text);
}

// Everything that differs between the programs. All texts are CP866.
struct ShellTexts {
  // The entries in bar order. The last one is the exit entry; its status text is the main status
  // text, shown whenever the bar waits.
  std::span<const MenuEntry> entries;
  int status_column = 20;          // of the status line on row 25
  std::size_t status_width = 41;   // status texts are padded with blanks to this width
  TextAt title;                    // the program's name in the title window
  std::array<TextAt, 3> credits;   // course, package, year
  std::string_view help_file;      // the help file's name in the current directory
  std::string_view help_missing;   // shown after a bell when the help file cannot be opened
  int help_status_entry = 1;       // the entry whose status text the help viewer shows
  TextAt help_end;                 // the "press Enter" line after the help viewer
  std::string_view new_sheet;      // the text of the new-sheet pause of printouts
  bool text_mode_on_quit = false;  // the quit key also resets the screen to text mode
};

// The shell's state: the menu position (kept between selections, so that the highlight comes
// back on the entry chosen last) and what the windows saved on the hidden pages.
struct ShellState {
  toolkit::paged_flavour::PageSlots slots{};
  int column = kFirstColumn;
  int entry = 1;
};

}  // namespace menushell
