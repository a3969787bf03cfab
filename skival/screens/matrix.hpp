// The adjacency matrix D: its input row by row (entry InputD) and its listing with corrections
// (entry ListD).
#pragma once

#include "platform/console.hpp"
#include "skival/screens/dialogue.hpp"
#include "skival/screens/state.hpp"

namespace skival {

// Reads row lines until a line with "@"; the rows typed replace theirs, the others stay.
void input_adjacency(platform::Console& console, SkivalState& state);

// The question window "Матрица D введена / Правильно - Y/N ?"; the answer is the caller's.
Answer confirm_adjacency(platform::Console& console, SkivalState& state);

// Lists D, asking after every 18 rows and at the end whether it is right; N opens the input for
// corrections.
void list_adjacency(platform::Console& console, SkivalState& state);

}  // namespace skival
