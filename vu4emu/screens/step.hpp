// "Крок": the microprogram one row per Enter, with the row, the next address and every register
// of the sequencer after it.
#pragma once

#include <string>
#include <vector>

#include "platform/console.hpp"
#include "vu4emu/core/engine.hpp"
#include "vu4emu/screens/state.hpp"

namespace vu4emu {

// Validates the table once, then executes row 1 and each row the next address names, one per
// Enter, until Esc, an error or an address that names no row.
void step_microprogram(platform::Console& console, Vu4State& state);

// The sequencer's registers as the screen lists them below alfa's line, which stands between the
// first two and the others: РЛМК, РА/Л, ПС, /FL, "Стек:" and its five entries, indented.
std::vector<std::string> register_lines(const SequencerState& s);

}  // namespace vu4emu
