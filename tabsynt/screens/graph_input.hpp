// The three input modes: array M, array UV and the transition matrix, typed one row a line up to
// a line with "@". The listings call them again to correct single rows.
#pragma once

#include <string>
#include <string_view>

#include "tabsynt/core/graph_input.hpp"
#include "tabsynt/screens/shell.hpp"

namespace tabsynt {

// The longest typed line; a longer one wraps inside the frame, and the next prompt comes on the
// row after it.
inline constexpr std::size_t kInputLineRoom = 255;

// How an input ended: "@" and its checks passed, or a message stands on the screen. Either way
// the status line still names the input; the caller shows the one it goes back to.
enum class InputEnd { finished, message };

InputEnd input_m(Console& console, TabsyntState& state);
InputEnd input_uv(Console& console, TabsyntState& state);
InputEnd input_matrix(Console& console, TabsyntState& state);

// The message of a line whose row does not fit the array ("Ош. 01", "Ош. 02", "Ош. 03").
std::string_view refused_row_message(InputKind kind);
// "Ош. 04": row of M or UV holds a number beyond the vertex count.
std::string number_too_big_message(int row, int vertex_count);

}  // namespace tabsynt
