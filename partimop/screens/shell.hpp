// Start-up with the title screen, the main menu bar with its hints on the status line, and the
// dispatch to the modes.
#pragma once

#include <span>
#include <string_view>

#include "partimop/screens/state.hpp"
#include "platform/console.hpp"

namespace partimop {

// The whole program: the title screen, then the main bar until the exit box ends it (code 0).
void run_partimop(platform::Console& console);

// The menu bar on the given row: up to seven items spread evenly, the last chosen item highlighted
// and its hint on the status line; Left and Right move (Right wraps, Left stops at item 1), Enter
// chooses. The chosen item 1 … count, or 0 after F1 (the item under the highlight then stays the
// last chosen one).
int main_bar(platform::Console& console, PartimopState& state, int row,
             std::span<const std::string_view> texts);

}  // namespace partimop
