// The editor menu ("Создание", "Редактор") and the full-screen microprogram editor.
#pragma once

#include "platform/console.hpp"
#include "vs1emu/screens/state.hpp"

namespace vs1emu {

// The editor's table area: sixteen lines of 78 columns, the current window while it reads keys.
inline constexpr platform::TextWindow kEditorTableArea{2, 8, 79, 23};

// Main menu item "Редактор".
void editor_menu(platform::Console& console, Vs1State& state);

// The editor screen until F10 or Esc.
void edit_microprogram(platform::Console& console, Vs1State& state);

}  // namespace vs1emu
