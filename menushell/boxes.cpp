/*
 * Shows short messages and holds the program until a key answers them. The two boxes open a window
 * on the shared window page and close it again through the same state.slots, so each open needs
 * its close. The printer report opens no window and writes straight onto the screen.
 */
#include "menushell/boxes.hpp"

#include <string>

#include "menushell/quit_check.hpp"
#include "platform/cp866.hpp"
#include "toolkit/windows.hpp"

namespace menushell {
namespace {

using platform::operator""_cp866;
namespace tk = toolkit;
namespace paged = toolkit::paged_flavour;

// The error number goes between the two parts: 5 gives "Ош. печати 5:принтер не принял данные".
inline constexpr std::string_view kPrinterErrorStart = "Ош. печати "_cp866;
inline constexpr std::string_view kPrinterErrorEnd =
    ":принтер не принял данные, вывод прерван. Нажмите \"ВВОД\" "_cp866;

}  // namespace

void ok_box(Console& console, ShellState& state) {
  paged::open_window(console, state.slots, 38, 15, 43, 17, 128, 15, paged::kDouble, kWindowPage);
  tk::place_cursor(console, 0, 40, 16);
  console.write("OK");
  toolkit::wait_for_enter_key(console);
  paged::close_window(console, state.slots, kWindowPage);
}

void new_sheet_pause(Console& console, const ShellTexts& shell, ShellState& state) {
  paged::open_window(console, state.slots, 15, 10, 61, 12, 15, 4, paged::kDouble, kWindowPage);
  tk::place_cursor(console, 0, 17, 11);
  console.write(shell.new_sheet);
  const KeyCode key = console.read_key_code();
  paged::close_window(console, state.slots, kWindowPage);
  // The box is closed before the typed character goes to quit_check. Keys without a character,
  // such as arrows, have ch 0 and just continue.
  if (key.ch != 0) quit_check(console, shell, state, key.ch);
}

void report_printer_error(Console& console, int error) {
  tk::set_colors(console, 15, 0);
  tk::place_cursor(console, 0, 5, 23);
  console.write(std::string(kPrinterErrorStart) + std::to_string(error) +
                std::string(kPrinterErrorEnd));
  wait_for_enter(console);
}

}  // namespace menushell
