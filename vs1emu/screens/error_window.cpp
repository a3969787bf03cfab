/*
 * Checks the microprogram held in the state, lays a window with the result over the editor, waits
 * for one key and then gives the editor its table area, cursor and picture back.
 */
#include "vs1emu/screens/error_window.hpp"

#include <string_view>

#include "platform/cp866.hpp"
#include "toolkit/windows.hpp"
#include "vs1emu/core/error_control.hpp"
#include "vs1emu/screens/editor.hpp"

namespace vs1emu {
namespace {

using platform::operator""_cp866;
namespace vs1 = toolkit::vs1_flavour;

constexpr std::string_view kTitle = " Контроль ошибок "_cp866;
constexpr std::string_view kPressAnyKey = "             Нажмите любую клавишу..."_cp866;

constexpr vs1::TitledWindow kResultWindow{10, 15, 70, 20, vs1::kDouble, 7, 0, 7, 0, 0, 7};

}  // namespace

void error_control(platform::Console& console, Vs1State& state) {
  const CheckResult result = check_microprogram(state.program);
  const toolkit::ScreenSave screen = toolkit::save_screen(console);
  toolkit::reset_window(console);
  vs1::hide_cursor(console);
  vs1::open_titled_window(console, kResultWindow, kTitle);
  vs1::write_at(console, 1, 2, check_result_text(result), 7, 0);
  vs1::write_at(console, 6, 4, kPressAnyKey, 7, 0);
  console.read_key_code();
  toolkit::reset_window(console);
  // The editor places its cursor and draws its rows relative to this window, so it must be current
  // again before the next key is handled.
  console.set_window(kEditorTableArea);
  vs1::show_cursor(console);
  toolkit::restore_screen(console, screen);
}

}  // namespace vs1emu
