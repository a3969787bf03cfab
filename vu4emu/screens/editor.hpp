// The table editor: a grid of 20 rows of the table at a time, typed into character by
// character, with the save and the load of "mpr.vu4".
#pragma once

#include "platform/console.hpp"
#include "vu4emu/screens/state.hpp"

namespace vu4emu {

// Opens the editor on the current table; returns to the menu on Esc.
void edit_table(platform::Console& console, Vu4State& state);

}  // namespace vu4emu
