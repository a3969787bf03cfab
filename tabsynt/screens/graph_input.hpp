// The three input modes: array M, array UV and the transition matrix, typed one row a line up to
// a line with "@". The listings call them again to correct single rows.
#pragma once

#include "tabsynt/screens/shell.hpp"

namespace tabsynt {

// How an input ended: "@" and its checks passed, or a message stands on the screen.
enum class InputEnd { finished, message };

InputEnd input_m(Console& console, TabsyntState& state);
InputEnd input_uv(Console& console, TabsyntState& state);
InputEnd input_matrix(Console& console, TabsyntState& state);

}  // namespace tabsynt
