// "Лiчба": the whole run and the screen of its next-address trace.
#pragma once

#include <string>

#include "platform/console.hpp"
#include "vu4emu/screens/state.hpp"

namespace vu4emu {

// Runs the microprogram to its end; shows the trace, or the error in the error window.
void run_to_end(platform::Console& console, Vu4State& state);

// The trace entries 1 to filled in blocks of 22 over 8 columns, until Esc or F10.
void show_result(platform::Console& console, Vu4State& state, int filled);

// Entry i of the trace as the screen lists it: its number right-aligned in three places, ':' and
// the address.
std::string trace_entry_text(int i, const std::string& address);

}  // namespace vu4emu
