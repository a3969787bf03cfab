/*
 * Runs the program as an endless loop: the menu bar leaves the chosen entry in the shell state and
 * the dispatch switches on it to run one mode, which returns here for the next choice. One state
 * record, created before the loop, goes by reference through the modes, so arrays typed in one are
 * there for the next. The remaining functions bind the shared shell and window calls to this
 * program's texts and window slots.
 */
#include "tabsynt/screens/shell.hpp"

#include <array>

#include "menushell/help_viewer.hpp"
#include "menushell/menu_bar.hpp"
#include "menushell/quit_check.hpp"
#include "menushell/start_up.hpp"
#include "platform/cp866.hpp"
#include "tabsynt/screens/encoding.hpp"
#include "tabsynt/screens/graph_input.hpp"
#include "tabsynt/screens/listings.hpp"
#include "tabsynt/screens/picture.hpp"
#include "tabsynt/screens/structural_table.hpp"

namespace tabsynt {
namespace {

using platform::operator""_cp866;
namespace paged = toolkit::paged_flavour;

// The order must follow Entry, which counts from 1: kEntryM = 1 is the first row here and
// kEntryQuit = 12 the last. The padding brings each text to 41 characters, the status_width set
// below.
inline constexpr std::array<menushell::MenuEntry, 12> kEntries = {{
    {"M", "          ввод массива М  (ГМП)          "_cp866},
    {"U", "    ввод массива УВ  (условных вершин)   "_cp866},
    {"MP", "          ввод матрицы переходов         "_cp866},
    {"RT", "   счет структурной таблицы переходов    "_cp866},
    {"RK", "     кодирование состояний автомата      "_cp866},
    {"LM", "            листинг массива М            "_cp866},
    {"LU", "           листинг массива УВ            "_cp866},
    {"LMP", "        листинг матрицы переходов        "_cp866},
    {"LT", "  листинг структурной таблицы переходов  "_cp866},
    {"LK", " листинг результата кодирования автомата "_cp866},
    {"HELP", "       справочник ПП  \"TABSYNT\"          "_cp866},
    {"QUIT", "       ГЛАВНОЕ МЕНЮ  Quit->выход         "_cp866},
}};

// The credit lines of the title window (inside columns 17-62): the course, the package, the
// year; no person.
constexpr menushell::ShellTexts make_shell_texts() {
  menushell::ShellTexts shell;
  shell.entries = kEntries;
  shell.status_column = 20;
  shell.status_width = 41;
  shell.title = {33, 10, "ПП  \"TABSYNT\""_cp866};
  shell.credits = {{
      {19, 12, "Курс \"Проектирование микропрограммных ЭВМ\""_cp866},
      {27, 14, "Синтез управляющих автоматов"_cp866},
      {31, 15, "Учебный пакет, 2026"_cp866},
  }};
  shell.help_file = "tabsynt.hlp";
  shell.help_missing = "файл TABSYNT.HLP не найден"_cp866;
  shell.help_status_entry = kEntryHelp;
  shell.help_end = {20, 25, "            Нажмите \"ВВОД\"               "_cp866};
  shell.new_sheet = "Вставьте Новый Лист бумаги и Нажмите \"ВВОД\" "_cp866;
  shell.text_mode_on_quit = false;
  return shell;
}

inline constexpr menushell::ShellTexts kShellTexts = make_shell_texts();
// CP866 takes one byte a character, so size() is the width in columns: from column 19 to 62 there
// are 44, and the first credit needs 42. The columns repeat those in make_shell_texts, so moving a
// credit means changing both.
static_assert(kShellTexts.credits[0].text.size() <= 62 - 19 + 1);
static_assert(kShellTexts.credits[1].text.size() <= 62 - 27 + 1);
static_assert(kShellTexts.credits[2].text.size() <= 62 - 31 + 1);

void reset_state(TabsyntState& state) {
  SynthState& s = state.synth;
  s.automaton_kind = AutomatonKind::none;
  s.matrix_entered = false;
  s.transition_count = s.vertex_count = s.mark_count = s.uv_count = s.code_width = 0;
  s.pair_count = s.state_count = 0;
}

void dispatch(Console& console, TabsyntState& state) {
  SynthState& s = state.synth;
  switch (state.shell.entry) {
    case kEntryM:
      // Choosing the entry starts the array afresh. A correction from the LM listing calls for the
      // old count to be kept, so the reset stands here and not in input_m.
      s.vertex_count = 0;
      input_m(console, state);
      show_status(console, kMainStatus);
      break;
    case kEntryU:
      s.uv_count = 0;
      input_uv(console, state);
      show_status(console, kMainStatus);
      break;
    case kEntryMP:
      s.transition_count = 0;
      s.matrix_entered = true;
      input_matrix(console, state);
      show_status(console, kMainStatus);
      break;
    case kEntryRT:
      compute_table(console, state);
      break;
    case kEntryRK:
      encode_states_mode(console, state);
      break;
    case kEntryLM:
      list_m(console, state);
      break;
    case kEntryLU:
      list_uv(console, state);
      break;
    case kEntryLMP:
      list_matrix(console, state);
      break;
    case kEntryLT:
      list_table(console, state);
      break;
    case kEntryLK:
      list_codes(console, state);
      break;
    case kEntryHelp:
      menushell::help_viewer(console, kShellTexts, state.shell);
      break;
    default:
      // kEntryQuit has no case of its own and arrives here. A new entry needs its own case, or
      // choosing it ends the program.
      menushell::quit_program(console);
  }
}

}  // namespace

const menushell::ShellTexts& shell_texts() {
  return kShellTexts;
}

void run_tabsynt(Console& console) {
  TabsyntState state;  // the program-wide state, from start-up to exit
  // Declared after state and so destroyed before it, because its callbacks refer into state.synth.
  const platform::ShownPicture picture(console, picture_source(state));
  menushell::start_up(console, kShellTexts, state.shell);
  reset_state(state);
  // The loop has no exit of its own; the program ends inside one of the calls, such as
  // quit_program.
  for (;;) {
    menushell::main_menu_bar(console, kShellTexts, state.shell);
    dispatch(console, state);
  }
}

void show_status(Console& console, int entry) {
  menushell::show_status(console, kShellTexts, entry);
}

platform::KeyCode read_key(Console& console, TabsyntState& state) {
  return menushell::read_key(console, kShellTexts, state.shell);
}

void quit_check(Console& console, TabsyntState& state, platform::KeyCode key) {
  // An extended key has 0 in ch, so it stops here and a typed character alone goes on to the test
  // for the quit letter.
  if (key.ch != 0) menushell::quit_check(console, kShellTexts, state.shell, key.ch);
}

void open_window(Console& console, TabsyntState& state, int x1, int y1, int x2, int y2, int fg,
                 int bg, int style) {
  paged::open_window(console, state.shell.slots, x1, y1, x2, y2, fg, bg, style,
                     menushell::kWindowPage);
}

void close_window(Console& console, TabsyntState& state) {
  paged::close_window(console, state.shell.slots, menushell::kWindowPage);
}

}  // namespace tabsynt
