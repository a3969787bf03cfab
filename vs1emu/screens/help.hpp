// The help menu and the viewer of the help file "k1804vs1.hlp".
#pragma once

#include <string_view>

#include "platform/console.hpp"
#include "vs1emu/screens/state.hpp"

namespace vs1emu {

// The pull-down menu of help topics (main menu item 1).
void help_menu(platform::Console& console, Vs1State& state);

// Shows one topic ("emulator", "editor", "calk", "print") in a window and returns with the
// screen, the text attribute and the current window exactly as they were. An unknown key does
// nothing.
void show_help(platform::Console& console, std::string_view topic_key);

}  // namespace vs1emu
