/*
 * Loads the terminfo entry that TERM names and sorts the terminal by whether that entry can place
 * the cursor.
 */
#include "platform/terminal_description.hpp"

#include <curses.h>
#include <term.h>

namespace platform {

TerminalDescription describe_terminal(int fd) {
  int found = 0;
  if (::setupterm(nullptr, fd, &found) != OK) return TerminalDescription::kUnknown;
  const char* const placing = ::tigetstr("cup");
  // tigetstr gives null for an absent capability and (char*)-1 for one that is not a string.
  const bool places_cursor = placing != nullptr && placing != reinterpret_cast<const char*>(-1);
  ::del_curterm(cur_term);
  return places_cursor ? TerminalDescription::kUsable : TerminalDescription::kNoCursorAddressing;
}

}  // namespace platform
