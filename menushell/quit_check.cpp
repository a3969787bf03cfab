/*
 * Reads keys and lines for the shell and decides when they end the program. Single keys come
 * through read_key, which hands a typed character to quit_check before its caller sees it; a key
 * whose ch is 0 skips that check. Typed lines are searched whole for the letter instead. The exits
 * share code 0 and differ in how they leave the screen.
 */
#include "menushell/quit_check.hpp"

#include <algorithm>

namespace menushell {
namespace {

namespace paged = toolkit::paged_flavour;

bool is_quit_letter(char c) {
  return c == 'Q' || c == 'q';
}

}  // namespace

void quit_check(Console& console, const ShellTexts& shell, const ShellState& state, Byte typed) {
  if (!is_quit_letter(static_cast<char>(typed))) return;
  paged::close_window(console, state.slots, kWindowPage);
  paged::show_cursor(console);
  if (shell.text_mode_on_quit) console.set_text_mode();
  console.exit(0);
}

KeyCode read_key(Console& console, const ShellTexts& shell, const ShellState& state) {
  const KeyCode key = console.read_key_code();
  if (key.ch != 0) quit_check(console, shell, state, key.ch);
  return key;
}

// One byte decides: scan when ch is 0, otherwise ch. Against 68, {0, 69} and a typed 'd' (100)
// both fail.
bool acts_as(KeyCode key, Byte scan) {
  return key.ch == 0 ? key.scan == scan : key.ch == scan;
}

bool is_f10(KeyCode key) {
  return acts_as(key, platform::key::kF10);
}

bool has_quit_letter(std::string_view line) {
  return std::any_of(line.begin(), line.end(), is_quit_letter);
}

void quit_on_typed_line(Console& console, const ShellTexts& shell, std::string_view line) {
  if (!has_quit_letter(line)) return;
  if (shell.text_mode_on_quit) {
    paged::show_cursor(console);
    console.set_text_mode();
  }
  console.exit(0);
}

void quit_program(Console& console) {
  console.set_text_mode();
  paged::show_cursor(console);
  console.exit(0);
}

void wait_for_enter(Console& console) {
  console.read_line();
}

void wait_for_enter_key(Console& console, const ShellTexts& shell, const ShellState& state) {
  while (read_key(console, shell, state).ch != platform::key::kEnter) {
  }
}

}  // namespace menushell
