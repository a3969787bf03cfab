// Main menu item "Обработка": the processing menu and the run screens of the "Результат" and
// "Шаг" modes.
#pragma once

#include "platform/console.hpp"
#include "vs1emu/screens/state.hpp"

namespace vs1emu {

enum class RunMode { result, step };

void processing_menu(platform::Console& console, Vs1State& state);

// One run from the opening of its screen to its closing.
void run_screen(platform::Console& console, Vs1State& state, RunMode mode);

}  // namespace vs1emu
