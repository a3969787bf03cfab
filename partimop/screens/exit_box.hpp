// The exit box of the main item QUIT: leave for good, or for a while to the command interpreter.
#pragma once

#include <span>
#include <string_view>

#include "partimop/screens/state.hpp"
#include "platform/console.hpp"

namespace partimop {

// "Выход  в  DOS   " ends the program with exit code 0; "Временный выход " runs the command
// interpreter and comes back to the same state, the work frame drawn again; Esc returns.
void exit_box(platform::Console& console, PartimopState& state);

// The vertical menu in the current window: item i on row i + 1, Down wraps, Up stops at item 1.
// The chosen item 1 … count, or 0 after Esc; the whole screen is then the current window.
int quit_menu(platform::Console& console, PartimopState& state,
              std::span<const std::string_view> texts);

}  // namespace partimop
