// Main item LR: the subsets, the checksum row and the table of field codes on the screen or the
// printer.
#pragma once

#include <string>
#include <vector>

#include "partimop/screens/state.hpp"
#include "platform/console.hpp"

namespace partimop {

// Item LR, in the work window.
void list_results(platform::Console& console, PartimopState& state);

// The subsets and the checksum row, Enter, then the table of codes: named up to 9 fields,
// compact from 10 on, 11 code rows a page.
void show_results(platform::Console& console, PartimopState& state);

// The printed listing of the result, line by line (CP866, without line ends): the named table of
// codes below 13 fields, the compact one from 13 on.
std::vector<std::string> results_printout(PartimopState& state);

}  // namespace partimop
