// Main item R: the partition into subsets with its message window.
#pragma once

#include <string_view>

#include "partimop/screens/state.hpp"
#include "platform/console.hpp"
#include "platform/cp866.hpp"

namespace partimop {

using platform::operator""_cp866;

// The message of a partition that counted a micro-operation twice: the old message, its "#7,"
// written out as it stands.
inline constexpr std::string_view kPartitionFailure = "#7,Сбой в программе!"_cp866;

// Rebuilds the subsets from array M, shows " Обчислювання пiдмножин Ri " for a second and
// returns; a micro-operation counted twice ends the program after its message and Enter.
void partition_window(platform::Console& console, PartimopState& state);

}  // namespace partimop
