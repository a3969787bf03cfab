#include "vs1emu/screens/processing.hpp"

#include <array>
#include <string>
#include <string_view>

#include "platform/cp866.hpp"
#include "toolkit/menus.hpp"
#include "toolkit/windows.hpp"
#include "vs1emu/screens/fields_line.hpp"
#include "vs1emu/screens/help.hpp"
#include "vs1emu/screens/warning.hpp"

namespace vs1emu {
namespace {

using platform::operator""_cp866;
using toolkit::vs1_flavour::draw_frame;
using toolkit::vs1_flavour::write_at;

// --- the processing menu ------------------------------------------------------------------------

constexpr std::string_view kNotChecked =
    "Не выполнен контроль ошибок (клавиша F4 в режиме редактирования)"_cp866;

constexpr std::string_view kResultItem = " Результат "_cp866;
constexpr std::string_view kStepItem = "    Шаг    "_cp866;
constexpr std::string_view kExitItem = "   Выход   "_cp866;

enum MenuChoice { kChoiceResult = 1, kChoiceStep = 2, kChoiceExit = 3 };

constexpr int kMenuColumn = 35;
constexpr int kMenuTop = 2;
constexpr int kMenuMargin = 1;
constexpr int kMenuGap = 0;
constexpr int kMenuWidth = 10;

// --- the run screen -----------------------------------------------------------------------------

// Light grey on black for everything drawn on the screen; black on light grey for the title.
constexpr int kTextFg = 7;
constexpr int kTextBg = 0;

constexpr toolkit::vs1_flavour::TitledWindow kRunWindow{
    1, 2, 80, 24, toolkit::vs1_flavour::kDouble, kTextFg, kTextBg, kTextFg, kTextBg, 0, 7};
constexpr int kKeyLineRow = 25;
constexpr int kKeyLineColumn = 15;
// The inside of the frame, where everything below is placed.
constexpr platform::TextWindow kLayout{2, 3, 79, 23};

struct ModeTexts {
  std::string_view title;
  std::string_view key_line;
  std::string_view heading;
};

constexpr ModeTexts kResultTexts{
    " Результат микропрграммы "_cp866,
    "            F1-Помощь, F10 или ESC-Выход"_cp866,
    "Микропрограмма  выполнена !!!"_cp866,
};
constexpr ModeTexts kStepTexts{
    " Пошаговая обработка "_cp866,
    " F1-Помощь, F10 или ESC-Выход, ENTER-Следующий шаг"_cp866,
    "Выполнена микрокоманда "_cp866,
};

constexpr int kHeadingColumn = 27;
constexpr int kHeadingRow = 2;
constexpr int kRowNumberColumn = 50;  // right after the step heading

// The register file: its label, its frame and one line per register, "R", the number in two
// columns, a blank and the value.
constexpr std::string_view kRegisterFileLabel = "СОЗУ"_cp866;
constexpr int kRegisterFileLabelColumn = 6;
constexpr int kRegisterFileLabelRow = 3;
constexpr int kRegisterFrameLeft = 2, kRegisterFrameTop = 4;
constexpr int kRegisterFrameRight = 13, kRegisterFrameBottom = 21;
constexpr int kRegisterLabelColumn = 3;
constexpr int kRegisterValueColumn = 7;
constexpr int kFirstRegisterRow = 5;
constexpr std::string_view kWordPlaceholder = "......";

// Step mode: the microinstruction being shown, over the placeholder line of its box.
constexpr int kMicroinstructionBoxColumn = 16;
constexpr int kMicroinstructionBoxRow = 4;
constexpr std::array<std::string_view, 5> kMicroinstructionBox = {
    "┌───────┬────┬────┬────┬──────┬─────┬──────┬─────┬────┬───────┐"_cp866,
    "│ Instr │ RB │ RA │ OE │ SQ15 │ SQ0 │ SB15 │ SB0 │ CI │   D   │"_cp866,
    "├───────┴────┴────┴────┴──────┴─────┴──────┴─────┴────┴───────┤"_cp866,
    "│  ...    ..   ..   .     .      .     .      .    .   ...... │"_cp866,
    "└─────────────────────────────────────────────────────────────┘"_cp866,
};
constexpr int kFieldsColumn = 19;
constexpr int kFieldsRow = 7;

constexpr std::string_view kFinished = "Микропрограмма выполнена !!!"_cp866;
constexpr int kFinishedColumn = 35;
constexpr int kFinishedRow = 21;

// The indicator boxes: a single frame with its label above and its value inside.
struct IndicatorBox {
  std::string_view label;
  int label_column, label_row;
  int x1, y1, x2, y2;
  int value_column, value_row;
  std::string_view placeholder;
};

constexpr std::array<IndicatorBox, 10> kIndicatorBoxes = {{
    {"Y", 24, 10, 20, 11, 29, 13, 22, 12, kWordPlaceholder},
    {"CO", 37, 10, 36, 11, 40, 13, 38, 12, "."},
    {"OVR", 48, 10, 47, 11, 51, 13, 49, 12, "."},
    {"SQ15", 58, 10, 58, 11, 62, 13, 60, 12, "."},
    {"SQ0", 70, 10, 69, 11, 73, 13, 71, 12, "."},
    {"RQ", 24, 16, 20, 17, 29, 19, 22, 18, kWordPlaceholder},
    {"F15", 37, 16, 36, 17, 40, 19, 38, 18, "."},
    {"Z", 49, 16, 47, 17, 51, 19, 49, 18, "."},
    {"SB15", 58, 16, 58, 17, 62, 19, 60, 18, "."},
    {"SB0", 70, 16, 69, 17, 73, 19, 71, 18, "."},
}};

// What the indicator boxes show, in the order of kIndicatorBoxes.
std::array<std::string, kIndicatorBoxes.size()> indicator_values(const MachineState& machine) {
  const auto flag = [](char c) { return std::string(1, c); };
  return {machine.y_text,     flag(machine.CO),         flag(machine.OVR), flag(machine.SQ15),
          flag(machine.SQ0),  word_to_octal(machine.Q), flag(machine.F15), flag(machine.Z),
          flag(machine.SB15), flag(machine.SB0)};
}

void write_text(platform::Console& console, int column, int row, std::string_view text) {
  write_at(console, column, row, text, kTextFg, kTextBg);
}

void use_window(platform::Console& console, const platform::TextWindow& window) {
  toolkit::reset_window(console);
  console.set_window(window);
}

// The frame with its title, the key line on the bottom screen row and the fixed parts of the
// layout, every value still a placeholder. Leaves the layout window current.
void draw_run_screen(platform::Console& console, RunMode mode) {
  const ModeTexts& texts = mode == RunMode::step ? kStepTexts : kResultTexts;
  toolkit::vs1_flavour::open_titled_window(console, kRunWindow, texts.title);

  use_window(console, {1, kKeyLineRow, platform::kScreenColumns, kKeyLineRow});
  console.clear_window();
  write_text(console, kKeyLineColumn, 1, texts.key_line);

  use_window(console, kLayout);
  write_text(console, kHeadingColumn, kHeadingRow, texts.heading);

  write_text(console, kRegisterFileLabelColumn, kRegisterFileLabelRow, kRegisterFileLabel);
  draw_frame(console, kRegisterFrameLeft, kRegisterFrameTop, kRegisterFrameRight,
             kRegisterFrameBottom, toolkit::vs1_flavour::kSingle);
  for (int i = 0; i < kRegisterCount; ++i) {
    std::string line = "R";
    line += row_label(i);
    line += ' ';
    line += kWordPlaceholder;
    write_text(console, kRegisterLabelColumn, kFirstRegisterRow + i, line);
  }

  if (mode == RunMode::step)
    for (std::size_t line = 0; line < kMicroinstructionBox.size(); ++line)
      write_text(console, kMicroinstructionBoxColumn,
                 kMicroinstructionBoxRow + static_cast<int>(line), kMicroinstructionBox[line]);

  for (const IndicatorBox& box : kIndicatorBoxes) {
    write_text(console, box.label_column, box.label_row, box.label);
    draw_frame(console, box.x1, box.y1, box.x2, box.y2, toolkit::vs1_flavour::kSingle);
    write_text(console, box.value_column, box.value_row, box.placeholder);
  }
}

// The fields of a microinstruction as the step screen lines them up under the box's headings.
std::string fields_line(const Microinstruction& m) {
  return fields_up_to_carry(m) + "   " + m.D;
}

// The machine after row n; in step mode also the row itself and its number.
void show_state(platform::Console& console, const Vs1State& state, RunMode mode, int n) {
  if (mode == RunMode::step) {
    if (n == state.program.program_length)
      write_text(console, kFinishedColumn, kFinishedRow, kFinished);
    write_text(console, kFieldsColumn, kFieldsRow, fields_line(state.program.table.row(n)));
    write_text(console, kRowNumberColumn, kHeadingRow, row_label(n));
  }
  for (int i = 0; i < kRegisterCount; ++i)
    write_text(console, kRegisterValueColumn, kFirstRegisterRow + i,
               word_to_octal(state.machine.R[static_cast<std::size_t>(i)]));
  const auto values = indicator_values(state.machine);
  for (std::size_t i = 0; i < kIndicatorBoxes.size(); ++i)
    write_text(console, kIndicatorBoxes[i].value_column, kIndicatorBoxes[i].value_row, values[i]);
}

enum class Answer { next_row, stop };

// Reads keys until one continues or stops the run: Enter continues in step mode, Esc and F10
// stop, F1 shows the help on processing over the screen. Every other key is ignored.
Answer key_loop(platform::Console& console, RunMode mode) {
  namespace key = platform::key;
  for (;;) {
    const platform::Byte code = console.read_key();
    if (code == key::kEnter && mode == RunMode::step) return Answer::next_row;
    if (code == key::kEsc) return Answer::stop;
    if (code != 0) continue;
    const platform::Byte scan = console.read_key();
    if (scan == key::kF1) show_help(console, "calk");
    if (scan == key::kF10) return Answer::stop;
  }
}

}  // namespace

void processing_menu(platform::Console& console, Vs1State& state) {
  if (state.program.check_pending) {
    show_warning(console, kNotChecked);
    return;
  }
  const toolkit::ScreenSave under_menu = toolkit::save_screen(console);
  toolkit::MenuState& menu = state.processing_menu;
  menu.redraw = true;
  for (;;) {
    toolkit::column_menu(console, kMenuColumn, kMenuTop, {kResultItem, kStepItem, kExitItem},
                         kMenuMargin, kMenuGap, kMenuWidth, toolkit::vs1_flavour::kSingle,
                         toolkit::MenuColors{}, menu);
    switch (menu.current) {
      case kChoiceResult:
        run_screen(console, state, RunMode::result);
        state.program.result_pending = false;
        break;
      case kChoiceStep:
        run_screen(console, state, RunMode::step);
        state.program.result_pending = true;
        break;
      case kChoiceExit:
        toolkit::restore_screen(console, under_menu);
        menu.redraw = true;
        return;
      default:
        break;
    }
  }
}

void run_screen(platform::Console& console, Vs1State& state, RunMode mode) {
  reset_machine(state.machine);
  const toolkit::ScreenSave under_screen = toolkit::save_screen(console);
  toolkit::vs1_flavour::hide_cursor(console);
  draw_run_screen(console, mode);

  const int last_row = state.program.program_length;
  for (int row = 1; row <= last_row; ++row) {
    execute_microinstruction(state.machine, state.program.table, row);
    if (mode == RunMode::result && row != last_row) continue;
    show_state(console, state, mode, row);
    if (key_loop(console, mode) == Answer::stop) break;
  }

  toolkit::restore_screen(console, under_screen);
  toolkit::reset_window(console);
}

}  // namespace vs1emu
