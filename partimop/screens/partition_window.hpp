// Main item R: the partition into subsets with its message window.
#pragma once

#include "partimop/screens/state.hpp"
#include "platform/console.hpp"

namespace partimop {

// Rebuilds the subsets from array M, shows " Обчислювання пiдмножин Ri " for a second and
// returns; a micro-operation counted twice ends the program after its message and Enter.
void partition_window(platform::Console& console, PartimopState& state);

}  // namespace partimop
