/*
 * Draws the menu bar, moves the highlight along it and shows the status text of an entry. Entries
 * are numbered from 1, and their columns are worked out from the lengths of the names before them.
 * main_menu_bar keeps state.column and state.entry in step and returns on Enter, leaving the
 * choice in state.entry. The menu needs at least one entry.
 */
#include "menushell/menu_bar.hpp"

#include <string>

#include "menushell/quit_check.hpp"

namespace menushell {
namespace {

namespace tk = toolkit;

int entry_count(const ShellTexts& shell) {
  return static_cast<int>(shell.entries.size());
}

// entry must be from 1 to the number of entries; it is not checked here.
const MenuEntry& entry_of(const ShellTexts& shell, int entry) {
  return shell.entries[static_cast<std::size_t>(entry - 1)];
}

void write_name(Console& console, const ShellTexts& shell, int entry, int fg, int bg) {
  tk::place_cursor(console, 0, entry_column(shell, entry), kMenuRow);
  tk::set_colors(console, fg, bg);
  console.write(entry_of(shell, entry).name);
}

}  // namespace

// Adds up the names and gaps before the entry: after names of 4 and 6 characters, entry 3 starts
// 10 columns and two gaps past the first. A number beyond the last entry gives the last one's
// column.
int entry_column(const ShellTexts& shell, int entry) {
  int column = kFirstColumn;
  for (int i = 1; i < entry && i < entry_count(shell); ++i)
    column += static_cast<int>(entry_of(shell, i).name.size()) + kNameGap;
  return column;
}

// Only the exact starting column of a name matches; 0 means none.
int entry_at_column(const ShellTexts& shell, int column) {
  for (int i = 1; i <= entry_count(shell); ++i)
    if (entry_column(shell, i) == column) return i;
  return 0;
}

void show_status(Console& console, const ShellTexts& shell, int entry) {
  if (entry < 1 || entry > entry_count(shell)) return;
  std::string text(entry_of(shell, entry).status);
  // The blanks wipe out a longer text shown before: 12 characters in a width of 40 get 28 blanks.
  if (text.size() < shell.status_width) text.append(shell.status_width - text.size(), ' ');
  tk::place_cursor(console, 0, shell.status_column, platform::kScreenRows);
  tk::set_colors(console, 15, 0);
  console.write(text);
}

void show_main_status(Console& console, const ShellTexts& shell) {
  show_status(console, shell, entry_count(shell));
}

void draw_menu_names(Console& console, const ShellTexts& shell) {
  for (int i = 1; i <= entry_count(shell); ++i) write_name(console, shell, i, 15, 0);
}

void main_menu_bar(Console& console, const ShellTexts& shell, ShellState& state) {
  const int count = entry_count(shell);
  const int last_column = entry_column(shell, count);
  // The column left from the last visit picks the entry; one that fits no name falls back to the
  // first.
  state.entry = entry_at_column(shell, state.column);
  if (state.entry == 0) {
    state.column = kFirstColumn;
    state.entry = 1;
  }
  for (;;) {
    write_name(console, shell, state.entry, 0, 7);
    const KeyCode key = read_key(console, shell, state);
    if (key.ch == platform::key::kEnter) return;
    if (key.ch != 0) continue;
    if (key.scan == platform::key::kLeft) {
      write_name(console, shell, state.entry, 15, 0);
      if (state.column > kFirstColumn) {
        // The entry goes down first, because the way left is the width of the name being entered.
        // To the right it is the width of the name being left, so there the column changes first.
        // Both ends wrap round.
        --state.entry;
        state.column -= static_cast<int>(entry_of(shell, state.entry).name.size()) + kNameGap;
      } else {
        state.column = last_column;
        state.entry = count;
      }
    } else if (key.scan == platform::key::kRight) {
      write_name(console, shell, state.entry, 15, 0);
      if (state.column < last_column) {
        state.column += static_cast<int>(entry_of(shell, state.entry).name.size()) + kNameGap;
        ++state.entry;
      } else {
        state.column = kFirstColumn;
        state.entry = 1;
      }
    }
  }
}

}  // namespace menushell
