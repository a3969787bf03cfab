// Entry Run: the cut of the graph with the vertex characteristics and the pieces on the screen,
// closed by the "OK" box.
#pragma once

#include "platform/console.hpp"
#include "skival/screens/state.hpp"

namespace skival {

void run_cut_screen(platform::Console& console, SkivalState& state);

}  // namespace skival
