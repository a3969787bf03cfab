/*
 * Ties the modes of skival to the shared menu shell. One state record lives for the whole run: the
 * menu bar works on its shell part, the dispatch reads the chosen entry from there, and the modes
 * work on the same record, so what one entry stores the next one finds. The picture beside the
 * screen reads that record too.
 */
#include "skival/screens/shell.hpp"

#include <array>

#include "menushell/help_viewer.hpp"
#include "menushell/menu_bar.hpp"
#include "menushell/quit_check.hpp"
#include "menushell/start_up.hpp"
#include "platform/cp866.hpp"
#include "skival/core/adjacency.hpp"
#include "skival/screens/cut.hpp"
#include "skival/screens/matrix.hpp"
#include "skival/screens/parameters.hpp"
#include "skival/screens/picture.hpp"
#include "skival/screens/printing.hpp"
#include "skival/screens/state.hpp"

namespace skival {
namespace {

using menushell::MenuEntry;
using menushell::TextAt;
using platform::operator""_cp866;

// The order must match the enum Entry, which numbers the entries from 1: kRun is 5, so "Run"
// stands fifth. An entry moved in one place alone would show one mode's text and start another.
inline constexpr std::array<MenuEntry, 8> kEntries = {{
    {"InputT", "         ввод параметров          "_cp866},
    {"InputD", "      ввод матрицы смежности      "_cp866},
    {"ListT", "         вывод параметров         "_cp866},
    {"ListD", "      вывод матрицы смежности     "_cp866},
    {"Run", "               Счет               "_cp866},
    {"Print", "  печать результатов на принтер   "_cp866},
    {"Help", " Справочник ПП \"SKIVAL\" "_cp866},
    {"QuiT", "    ГЛАВНОЕ МЕНЮ  Quit->выход     "_cp866},
}};

inline constexpr menushell::ShellTexts kShell{
    .entries = kEntries,
    .status_column = 25,
    .status_width = 34,
    .title = {30, 10, "ПП  \"SKIVAL\""_cp866},
    .credits = {{
        {19, 12, "Проектирование микропрограммных устройств"_cp866},
        {27, 14, "Разрезание графа на куски"_cp866},
        {31, 15, "Учебный пакет, 2026"_cp866},
    }},
    .help_file = "skival.hlp",
    .help_missing = "файл SKIVAL.HLP не найден"_cp866,
    .help_status_entry = kHelp,
    .help_end = {25, 25, "          Нажмите \"ВВОД\"          "_cp866},
    .new_sheet = "Вставьте Новый Лист бумаги и нажмите \"ВВОД\" "_cp866,
    .text_mode_on_quit = true,
};

void dispatch(platform::Console& console, SkivalState& state) {
  switch (state.shell.entry) {
    case kInputT:
      input_parameters(console, state);
      break;
    case kInputD:
      // Cleared before any row is typed, so weights of the previous matrix do not remain in rows
      // the user leaves out.
      clear_matrix(state.cut);
      input_adjacency(console, state);
      break;
    case kListT:
      list_parameters(console, state);
      break;
    case kListD:
      list_adjacency(console, state);
      break;
    case kRun:
      run_cut_screen(console, state);
      break;
    case kPrint:
      print_report(console, state);
      break;
    case kHelp:
      menushell::help_viewer(console, shell_texts(), state.shell);
      break;
    case kQuit:
      menushell::quit_program(console);
  }
}

}  // namespace

const menushell::ShellTexts& shell_texts() {
  return kShell;
}

void run_skival(platform::Console& console) {
  SkivalState state;
  // Declared after the state, so it is destroyed first: its source refers to the state's cut.
  const platform::ShownPicture picture(console, picture_source(state));
  menushell::start_up(console, shell_texts(), state.shell);
  // The loop has no exit of its own; leaving is the work of quit_program under kQuit.
  for (;;) {
    menushell::main_menu_bar(console, shell_texts(), state.shell);
    dispatch(console, state);
  }
}

}  // namespace skival
