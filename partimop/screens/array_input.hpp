// Main item M: the choice of the form, the clearing of the arrays and the typing of array M row
// by row with its checks; the confirmation and the correction that the listings use.
#pragma once

#include <string>

#include "partimop/core/array_m.hpp"
#include "partimop/screens/state.hpp"
#include "platform/console.hpp"

namespace partimop {

// Item M, in the work window: Q returns, Y types array M in the compatibility form, N in the
// inverse form, each after clearing every array.
void enter_array_m(platform::Console& console, PartimopState& state);

// The message of a failed check of the typed rows (" ПЕРЕПОВНЕННЯ  3  РЯДКУ", " ПОМИЛКА  В
// РЯДКУ -  3    "), without the bell before it.
std::string check_message(const RowCheck& check);

// Reads lines from row 2 of the window on, white on black, each into its row of array M, until a
// line with "@" (or, after a check message, any stored line) passes the checks or n is 0.
void type_rows(platform::Console& console, PartimopState& state);

// " ВIРНО Y/N ? " on row 18; N shows how to correct. Gives 'Y' or 'N'.
char confirm_rows(platform::Console& console, PartimopState& state);

// Lets the student type again only the wrong rows: in a work window of its own one row lower,
// except in test mode, where the current window serves.
void correct_rows(platform::Console& console, PartimopState& state);

}  // namespace partimop
