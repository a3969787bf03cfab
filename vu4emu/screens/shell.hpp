// Start-up with the title screen, the menu bar of seven items and its dispatch, and the exit.
#pragma once

#include "platform/console.hpp"
#include "vu4emu/screens/state.hpp"

namespace vu4emu {

// The whole program: the title screen, then the menu bar until "Вихiд" ends it with exit
// code 1.
void run_vu4emu(platform::Console& console);

// Clears the screen, gives the cursor its normal shape and ends the program with exit code 1.
[[noreturn]] void exit_program(platform::Console& console);

}  // namespace vu4emu
