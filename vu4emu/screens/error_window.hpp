// The error window in the lower part of the screen: the faults of the validation and of the
// engine with the number of their row, the failed save of the editor, and the program's two
// questions.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.hpp"
#include "vu4emu/core/validation.hpp"

namespace vu4emu {

// " Помилка виконання " for codes 1, 4 and 5, " Помилка набору " for the others; the message,
// " в рядку " and the row. Waits for a key, then clears screen rows 8-25 and makes the whole
// screen the window.
void show_error(platform::Console& console, SequencerError error, int row);

// The same window telling that "mpr.vu4" was not written.
void show_save_error(platform::Console& console);

// The same window as a question: " Попередження ", the message, and the keys that answer it,
// Enter for yes and Esc for no (no other key does anything). Then screen rows 8-25 are cleared and
// the whole screen is the window. True for Enter.
//   ask_open_anyway: another copy of the program works in this folder; go on?
//   ask_replace_changed: "mpr.vu4" was written elsewhere since this copy last read or wrote it;
//   replace it?
bool ask_open_anyway(platform::Console& console);
bool ask_replace_changed(platform::Console& console);

// The window's title: " Помилка виконання " for codes 1, 4 and 5, " Помилка набору " for the
// others.
std::string_view error_title(SequencerError error);
// The window's message: the message of the code, " в рядку " and the row.
std::string error_line(SequencerError error, int row);

// The message of a code, CP866.
std::string_view error_message(SequencerError error);

}  // namespace vu4emu
