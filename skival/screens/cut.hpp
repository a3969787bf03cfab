// Entry Run: the cut of the graph with the vertex characteristics and the pieces on the screen,
// closed by the "OK" box.
#pragma once

#include <string_view>

#include "platform/console.hpp"
#include "platform/cp866.hpp"
#include "skival/screens/state.hpp"

namespace skival {

using platform::operator""_cp866;

// Shown under the pieces when a piece could not be made.
inline constexpr std::string_view kCutFailed = "Не Верно Много Уважаемый !!!"_cp866;

void run_cut_screen(platform::Console& console, SkivalState& state);

}  // namespace skival
