// Start-up, the main menu bar and its dispatch, and the exit.
#pragma once

#include "platform/console.hpp"
#include "vs1emu/screens/state.hpp"

namespace vs1emu {

// The whole program: start-up, then the main menu until "Выход" ends it with exit code 0.
void run_vs1emu(platform::Console& console);

// Clears the screen, shows the cursor and ends the program with exit code 0.
[[noreturn]] void exit_program(platform::Console& console);

}  // namespace vs1emu
