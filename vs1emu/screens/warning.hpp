// The warning window: " Предупреждение " with a message and "Нажмите любую клавишу...", closed by
// any key; the screen is put back and the whole screen becomes the current window.
#pragma once

#include <string_view>

#include "platform/console.hpp"

namespace vs1emu {

// message: CP866, at most 64 characters.
void show_warning(platform::Console& console, std::string_view message);

}  // namespace vs1emu
