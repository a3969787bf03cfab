// Main menu item "Печать": the registration dialog and the printed protocol of the last run.
#pragma once

#include <string>
#include <vector>

#include "platform/console.hpp"
#include "vs1emu/screens/state.hpp"

namespace vs1emu {

// Refuses with a warning until a run in "Результат" mode; otherwise registration, then the
// protocol on the printer.
void print_menu_item(platform::Console& console, Vs1State& state);

// Asks for surname and group; returns only when the student confirms them.
void register_user(platform::Console& console, Registration& user);

// The protocol lines (CP866, without line ends) of the table and the machine state.
std::vector<std::string> protocol_lines(const Vs1State& state);

}  // namespace vs1emu
