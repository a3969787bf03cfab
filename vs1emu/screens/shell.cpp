#include "vs1emu/screens/shell.hpp"

#include "platform/cp866.hpp"
#include "platform/files.hpp"
#include "platform/folder_lock.hpp"
#include "toolkit/menus.hpp"
#include "toolkit/windows.hpp"
#include "vs1emu/screens/editor.hpp"
#include "vs1emu/screens/help.hpp"
#include "vs1emu/screens/printing.hpp"
#include "vs1emu/screens/processing.hpp"
#include "vs1emu/screens/warning.hpp"

namespace vs1emu {
namespace {

using platform::operator""_cp866;
namespace tk = toolkit;
namespace vs1 = toolkit::vs1_flavour;

// The credit line at (16, 25): the course, the package and the year. At most 64 characters, so
// that its last one stands left of the screen's last cell and nothing scrolls.
inline constexpr std::string_view kCreditLine =
    "Курс \"Проектирование микропрограммных ЭВМ\", учебный пакет, 2026"_cp866;
static_assert(kCreditLine.size() <= 64);

// Held in the folder while the program runs, so that a second copy started there asks first.
inline constexpr std::string_view kLockFileName = ".vs1emu.lock";
// Asked when another copy of the program works in the same folder.
inline constexpr std::string_view kAlreadyOpen = "Программа уже открыта в этом каталоге"_cp866;
inline constexpr std::string_view kGoOn = "Продолжить работу ?(y/n,д/н): "_cp866;

inline constexpr int kNoFrame = 2;  // any style other than 0 and 1 draws no frame

enum MainItem { kHelp = 1, kEditor, kProcessing, kPrint, kExit };

}  // namespace

void run_vs1emu(platform::Console& console) {
  Vs1State state;  // the program-wide state, from start-up to exit
  platform::remove_stale_temporaries(kMicroprogramFileName);  // of a copy killed while it saved

  console.set_text_mode();
  vs1::hide_cursor(console);
  tk::set_colors(console, 7, 0);
  // Held until the program ends, however it ends.
  const platform::FolderLock lock = platform::FolderLock::take(kLockFileName);
  if (lock.other_copy_open() && !ask_in_warning(console, kAlreadyOpen, kGoOn))
    exit_program(console);
  clear_microprogram(state.program);
  state.program_file.look();
  console.clear_window();
  vs1::draw_frame(console, 1, 2, 80, 24, vs1::kDouble);
  vs1::write_at(console, 16, 25, kCreditLine, 7, 0);

  state.main_menu.redraw = true;
  for (;;) {
    tk::bar_menu(console, 1, 1,
                 {"     Помощь     "_cp866, "    Редактор    "_cp866, "   Обработка    "_cp866,
                  "     Печать     "_cp866, "     Выход      "_cp866},
                 0, 0, kNoFrame, tk::MenuColors{7, 0, 0, 0, 7, 0, 0, 7}, state.main_menu);
    switch (state.main_menu.current) {
      case kHelp:
        help_menu(console, state);
        break;
      case kEditor:
        editor_menu(console, state);
        break;
      case kProcessing:
        processing_menu(console, state);
        break;
      case kPrint:
        print_menu_item(console, state);
        break;
      case kExit:
      default:
        exit_program(console);
    }
  }
}

void exit_program(platform::Console& console) {
  tk::reset_window(console);
  console.clear_window();
  vs1::show_cursor(console);
  console.exit(0);
}

}  // namespace vs1emu
