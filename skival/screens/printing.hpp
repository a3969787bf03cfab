// Entry Print: the whole variant on the printer, with a pause for a new sheet of paper every 56
// counted lines.
#pragma once

#include "platform/console.hpp"
#include "skival/screens/state.hpp"

namespace skival {

void print_report(platform::Console& console, SkivalState& state);

}  // namespace skival
