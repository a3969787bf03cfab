// The warning window: " Предупреждение " with a message and "Нажмите любую клавишу...", closed by
// any key, or with a question in place of the prompt; the screen is put back and the whole screen
// becomes the current window.
#pragma once

#include <string_view>

#include "platform/console.hpp"

namespace vs1emu {

// message: CP866, at most 64 characters.
void show_warning(platform::Console& console, std::string_view message);

// The warning window, one row taller, asking question (CP866, with its "?(y/n,д/н): ") under the
// message, answered
// as every question of the program is (read_yes_no). The cursor shows while the answer is typed
// and is hidden after. True for yes.
bool ask_in_warning(platform::Console& console, std::string_view message,
                    std::string_view question);

// The answer to a question whose text stands just before (column, row) of the current window: a
// line typed there, its first character "y", "Y", "д" or "Д" for yes, "n", "N", "н" or "Н" for
// no; anything else (an empty line too) is wiped and asked again.
bool read_yes_no(platform::Console& console, int column, int row);

}  // namespace vs1emu
