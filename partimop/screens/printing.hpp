// The printer at LPT1 for the listings of array M and of the subsets.
#pragma once

#include <span>
#include <string>

#include "platform/console.hpp"

namespace partimop {

// Writes the lines to the printer as one printout, each ended by CR LF. A printer that cannot be
// opened or written: the bell and a message in the current (work) window, Enter, and false; what
// was typed and computed stays as it was.
bool print_lines(platform::Console& console, std::span<const std::string> lines);

}  // namespace partimop
