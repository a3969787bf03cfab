/*
 * Paints the opening screen from back to front, because later steps draw over earlier ones, then
 * waits at the title and removes it. Both windows are saved through the slots in ShellState, which
 * the program must keep for later closes.
 */
#include "menushell/start_up.hpp"

#include "menushell/menu_bar.hpp"
#include "menushell/quit_check.hpp"
#include "toolkit/direct.hpp"

namespace menushell {
namespace {

namespace tk = toolkit;
namespace paged = toolkit::paged_flavour;

// The background behind the frames: a pattern character in light cyan on magenta.
inline constexpr Byte kBackgroundCharacter = 0x80;
inline constexpr Byte kBackgroundAttribute = 0x5B;

void write_at(Console& console, const TextAt& text) {
  menushell::write_at(console, text.column, text.row, text.text);
}

}  // namespace

void open_main_area(Console& console, ShellState& state) {
  paged::open_window(console, state.slots, 1, 2, 80, 24, 15, 0, paged::kDouble, kWindowPage);
}

void start_up(Console& console, const ShellTexts& shell, ShellState& state) {
  console.set_text_mode();
  tk::fill_window(console, kBackgroundCharacter, kBackgroundAttribute);
  open_main_area(console, state);
  show_main_status(console, shell);
  draw_menu_names(console, shell);

  // Opened after the bar and status are drawn, so that the close below puts back the finished
  // screen.
  paged::open_window(console, state.slots, 17, 8, 62, 17, 0, 15, paged::kBlank, kWindowPage);
  write_at(console, shell.title);
  for (const TextAt& line : shell.credits) write_at(console, line);
  paged::hide_cursor(console);
  // This reads a line without a quit check, so a Q typed here does not end the program.
  wait_for_enter(console);
  paged::close_window(console, state.slots, kWindowPage);

  state.column = kFirstColumn;
  state.entry = 1;
}

}  // namespace menushell
