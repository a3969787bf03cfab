// The browser's key events as DOS key codes: one table from KeyboardEvent.key (and, for keys
// held with Ctrl or Alt, KeyboardEvent.code, the key's place on the keyboard whatever the
// layout) to what DOS delivers. Pure: the web front end asks, the page decides from the answer
// whether the browser's own action for the key is prevented.
#pragma once

#include <optional>
#include <string_view>

#include "platform/frontend.hpp"

namespace platform {

// A key event as the browser reports it.
struct WebKeyEvent {
  std::string_view key;   // KeyboardEvent.key: "a", "Я", "F1", "ArrowUp", "Enter", ...
  std::string_view code;  // KeyboardEvent.code: "KeyA", "Digit1", "F1", ...
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
};

// The DOS key of a browser key event; nothing for a key DOS does not have (a lone Shift, Ctrl+F5,
// a character outside CP866). Named keys: F1-F10, the arrows, Home, End, PgUp, PgDn, Ins, Del,
// Enter, Esc, Backspace, Tab. Characters give their CP866 byte, Cyrillic included. Ctrl+letter
// gives its control code, Alt+digit the F-key (Alt+1 F1 … Alt+0 F10), Alt+F10 its own code, and
// Alt+letter the extended key of the letter's place on the keyboard, as on the terminal. Ctrl and
// Alt together with a character (AltGr on many layouts) type the character.
std::optional<KeyCode> web_key(const WebKeyEvent& event);

}  // namespace platform
