// Main item LM: array M listed on the screen, 15 rows a page with the confirmation and the
// correction, or on the printer.
#pragma once

#include <string>
#include <vector>

#include "partimop/screens/state.hpp"
#include "platform/console.hpp"

namespace partimop {

// Item LM, in the work window.
void list_array_m(platform::Console& console, PartimopState& state);

// Rows 1 … n from row 3 of the window, " ВIРНО Y/N ? " after every 15 and after the last; N runs
// the correction and ends the listing. Gives the last answer, 'Y' or 'N'.
char show_array_m(platform::Console& console, PartimopState& state);

// The printed listing of array M, line by line (CP866, without line ends).
std::vector<std::string> array_m_printout(const PartimopState& state);

}  // namespace partimop
