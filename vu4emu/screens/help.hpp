// The help viewer: the course text of "help.vu4" in pages of 22 lines.
#pragma once

#include "platform/console.hpp"
#include "vu4emu/screens/state.hpp"

namespace vu4emu {

// Pages through "help.vu4" (Esc or F10 leaves, PgDn and PgUp turn), or tells that the file is
// missing; then puts the menu screen back.
void show_help(platform::Console& console, Vu4State& state);

}  // namespace vu4emu
