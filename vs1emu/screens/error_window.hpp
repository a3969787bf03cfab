// Error control from the editor (F4): the check and its result window.
#pragma once

#include "platform/console.hpp"
#include "vs1emu/screens/state.hpp"

namespace vs1emu {

// Runs error control, shows the result and returns with the editor's window (2, 8)-(79, 23)
// current and the screen as it was.
void error_control(platform::Console& console, Vs1State& state);

}  // namespace vs1emu
