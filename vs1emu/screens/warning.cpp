#include "vs1emu/screens/warning.hpp"

#include "platform/cp866.hpp"
#include "toolkit/windows.hpp"

namespace vs1emu {

using platform::operator""_cp866;
namespace tk = toolkit;
namespace vs1 = toolkit::vs1_flavour;

void show_warning(platform::Console& console, std::string_view message) {
  const tk::ScreenSave save = tk::save_screen(console);
  tk::reset_window(console);
  // Double frame, frame and inside 7 on 0, title 0 on 7.
  vs1::open_titled_window(console, {7, 10, 73, 15, vs1::kDouble, 7, 0, 7, 0, 0, 7},
                          " Предупреждение "_cp866);
  vs1::write_at(console, 2, 2, message, 7, 0);
  vs1::write_at(console, 21, 4, "Нажмите любую клавишу..."_cp866, 7, 0);
  console.read_key_code();
  tk::restore_screen(console, save);
  tk::reset_window(console);
}

}  // namespace vs1emu
