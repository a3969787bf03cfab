// The editor menu ("Создание", "Редактор") and the full-screen microprogram editor.
#pragma once

#include "platform/console.hpp"
#include "vs1emu/screens/state.hpp"

namespace vs1emu {

// Main menu item "Редактор".
void editor_menu(platform::Console& console, Vs1State& state);

// The editor screen until F10 or Esc.
void edit_microprogram(platform::Console& console, Vs1State& state);

}  // namespace vs1emu
