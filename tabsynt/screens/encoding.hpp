// Entry RK: the encoding of the automaton's states.
#pragma once

#include "tabsynt/screens/shell.hpp"

namespace tabsynt {

// The "Ош. 05" text for an automaton without states (also shown by the LK listing).
std::string_view empty_matrix_message();
// The "Ош. 11" text of the LK listing when RK has not encoded the current table or matrix.
std::string_view not_encoded_message();

void encode_states_mode(Console& console, TabsyntState& state);

}  // namespace tabsynt
