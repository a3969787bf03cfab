// The parameters of a variant: the dialogue of entry InputT (vertex count, forbidden vertices,
// cut format) and their listing, entry ListT.
#pragma once

#include "platform/console.hpp"
#include "skival/screens/state.hpp"

namespace skival {

// Asks for the parameters from the vertex count on; false when the dialogue ended with an error
// message, which stays on the screen.
bool input_parameters(platform::Console& console, SkivalState& state);

// Lists the parameters and asks whether they are right; N starts the dialogue again.
void list_parameters(platform::Console& console, SkivalState& state);

}  // namespace skival
