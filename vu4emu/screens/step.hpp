// "Крок": the microprogram one row per Enter, with the row, the next address and every register
// of the sequencer after it.
#pragma once

#include "platform/console.hpp"
#include "vu4emu/screens/state.hpp"

namespace vu4emu {

// Validates the table once, then executes row 1 and each row the next address names, one per
// Enter, until Esc, an error or an address that names no row.
void step_microprogram(platform::Console& console, Vu4State& state);

}  // namespace vu4emu
