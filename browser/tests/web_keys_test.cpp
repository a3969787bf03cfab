// The browser's key events as DOS keys: each row is an event as Chromium and Firefox report it
// and the DOS code a DOS keyboard gives for that key.
#include "platform/web_keys.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::KeyCode;
using platform::WebKeyEvent;

// A row lists the event's members in order: key, code, then the ctrl, alt and shift flags. {"Z",
// "KeyZ", true, false, true} is thus Ctrl+Shift+Z, and a flag left out counts as not held.
struct Case {
  WebKeyEvent event;
  // One half of the code is filled: {13, 0} carries a character byte, {0, 59} a key without a
  // character. std::nullopt means that the event must yield no key at all.
  std::optional<KeyCode> dos;
};

// Key and code both appear because either alone is ambiguous: "ф / KeyA ctrl" and "a / KeyA ctrl"
// differ only in the key.
std::string describe(const WebKeyEvent& e) {
  return std::string(e.key) + " / " + std::string(e.code) + (e.ctrl ? " ctrl" : "") +
         (e.alt ? " alt" : "") + (e.shift ? " shift" : "");
}

// EXPECT_EQ lets the loop go on after a mismatch, so one run shows every failing row of the table.
void expect_cases(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    // A failure is reported at the one line below whatever the row, so this label is what tells
    // the rows apart. It lasts until the end of the iteration.
    SCOPED_TRACE(describe(c.event));
    EXPECT_EQ(platform::web_key(c.event), c.dos);
  }
}

// ArrowDown arrives here with the code Numpad2 and still gives 80: for a named key the name
// decides, not the place on the keyboard.
TEST(WebKeys, NamedKeysGiveTheirDosCodes) {
  expect_cases({
      {{"F1", "F1"}, KeyCode{0, 59}},
      {{"F10", "F10"}, KeyCode{0, 68}},
      {{"ArrowUp", "ArrowUp"}, KeyCode{0, 72}},
      {{"ArrowDown", "Numpad2"}, KeyCode{0, 80}},
      {{"ArrowLeft", "ArrowLeft"}, KeyCode{0, 75}},
      {{"ArrowRight", "ArrowRight"}, KeyCode{0, 77}},
      {{"Home", "Home"}, KeyCode{0, 71}},
      {{"End", "End"}, KeyCode{0, 79}},
      {{"PageUp", "PageUp"}, KeyCode{0, 73}},
      {{"PageDown", "PageDown"}, KeyCode{0, 81}},
      {{"Insert", "Insert"}, KeyCode{0, 82}},
      {{"Delete", "Delete"}, KeyCode{0, 83}},
      {{"Enter", "NumpadEnter"}, KeyCode{13, 0}},
      {{"Escape", "Escape"}, KeyCode{27, 0}},
      {{"Backspace", "Backspace"}, KeyCode{8, 0}},
      {{"Tab", "Tab"}, KeyCode{9, 0}},
  });
}

// Without Ctrl or Alt the typed character counts, not the place: KeyZ gives 0xEF when it types я.
// The rows for р and я are the two ends of the second block of small Cyrillic letters in CP866,
// 0xE0 to 0xEF, which lies apart from the first.
TEST(WebKeys, CharactersGiveTheirCp866Bytes) {
  expect_cases({
      {{"a", "KeyA"}, KeyCode{'a', 0}},
      {{"A", "KeyA", false, false, true}, KeyCode{'A', 0}},
      {{" ", "Space"}, KeyCode{' ', 0}},
      {{"<", "Comma", false, false, true}, KeyCode{'<', 0}},
      {{"0", "Numpad0"}, KeyCode{'0', 0}},
      {{"А", "KeyF", false, false, true}, KeyCode{0x80, 0}},  // Cyrillic capital A
      {{"я", "KeyZ"}, KeyCode{0xEF, 0}},
      {{"р", "KeyH"}, KeyCode{0xE0, 0}},
      {{"Ё", "Backquote", false, false, true}, KeyCode{0xF0, 0}},
      {{"№", "Digit3", false, false, true}, KeyCode{0xFC, 0}},
      // AltGr, reported as Ctrl and Alt together, types its character.
      {{"@", "KeyQ", true, true}, KeyCode{'@', 0}},
  });
}

// Ctrl with a letter gives its number in the Latin alphabet, A 1 to Z 26, while Alt gives a scan
// code in the second half, such as 16 for KeyQ under either layout.
TEST(WebKeys, CtrlAndAltCombinationsAsOnDos) {
  expect_cases({
      {{"a", "KeyA", true}, KeyCode{1, 0}},
      {{"ф", "KeyA", true}, KeyCode{1, 0}},  // the key's place counts, not the layout
      {{"Z", "KeyZ", true, false, true}, KeyCode{26, 0}},
      {{"1", "Digit1", false, true}, KeyCode{0, 59}},  // Alt+1 is F1 ...
      {{"9", "Digit9", false, true}, KeyCode{0, 67}},
      {{"0", "Digit0", false, true}, KeyCode{0, 68}},  // ... and Alt+0 F10
      {{"F10", "F10", false, true}, KeyCode{0, 113}},
      {{"q", "KeyQ", false, true}, KeyCode{0, 16}},
      {{"й", "KeyQ", false, true}, KeyCode{0, 16}},
      {{"L", "KeyL", false, true, true}, KeyCode{0, 38}},
      {{"m", "KeyM", false, true}, KeyCode{0, 50}},
  });
}

// Ctrl+Alt with € takes the same way as the AltGr row for @, but has no byte to end in. "ab" is
// neither a known key name nor a single character.
TEST(WebKeys, KeysDosLacksGiveNothing) {
  expect_cases({
      {{"Shift", "ShiftLeft", false, false, true}, std::nullopt},
      {{"Control", "ControlLeft", true}, std::nullopt},
      {{"F11", "F11"}, std::nullopt},
      {{"F5", "F5", true}, std::nullopt},
      {{"ArrowLeft", "ArrowLeft", false, true}, std::nullopt},
      {{"1", "Digit1", true}, std::nullopt},
      {{"€", "KeyE", true, true}, std::nullopt},  // outside CP866
      {{"Ä", "Quote", false, false, true}, std::nullopt},
      {{"Unidentified", ""}, std::nullopt},
      {{"", ""}, std::nullopt},
      {{"\xff", ""}, std::nullopt},  // not UTF-8
      {{"ab", ""}, std::nullopt},
  });
}

}  // namespace
