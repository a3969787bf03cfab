#include "vs1emu/screens/editor.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/cp866.hpp"
#include "toolkit/direct.hpp"
#include "toolkit/menus.hpp"
#include "toolkit/windows.hpp"
#include "vs1emu/core/microprogram.hpp"
#include "vs1emu/screens/error_window.hpp"
#include "vs1emu/screens/help.hpp"
#include "vs1emu/screens/warning.hpp"

namespace vs1emu {
namespace {

using platform::Byte;
using platform::Console;
using platform::operator""_cp866;
using toolkit::vs1_flavour::hide_cursor;
using toolkit::vs1_flavour::show_cursor;
using toolkit::vs1_flavour::write_at;

// --- texts -------------------------------------------------------------------------------------

constexpr std::string_view kCreateItem = " Создание "_cp866;
constexpr std::string_view kEditItem = " Редактор "_cp866;
constexpr std::string_view kLeaveItem = "  Выход   "_cp866;

constexpr std::string_view kEditTitle = " Редактирование микропрограммы "_cp866;
constexpr std::string_view kCreateTitle = " Создание микропрограммы "_cp866;

constexpr int kHeadingWidth = 78;
constexpr std::array<std::string_view, 5> kHeading = {
    "──────┬─────────────────────────────────────────────────────────┬─────────────"_cp866,
    "      │                   Микрокоманда                          │  Информация "_cp866,
    "  No  ├───────┬────┬────┬────┬────────┬─────┬────────┬─────┬────┼─────────────"_cp866,
    "      │ Instr │ RB │ RA │ OE │  SQ15  │ SQ0 │  SB15  │ SB0 │ CI │      D      "_cp866,
    "──────┴───────┴────┴────┴────┴────────┴─────┴────────┴─────┴────┴─────────────"_cp866,
};
static_assert(std::all_of(kHeading.begin(), kHeading.end(),
                          [](std::string_view line) { return line.size() == kHeadingWidth; }));

constexpr std::string_view kKeyLine =
    "                F1-Помощь, F10 или ESC-Выход, F4-Контроль ошибок"_cp866;

// Shown on the line after row 99; the lines below it are blank.
constexpr std::string_view kEndLine =
    "  _________________________________________________________________________";
constexpr std::string_view kBlankLine =
    "                                                                             ";
static_assert(kEndLine.size() == 75 && kBlankLine.size() == 77);

constexpr std::string_view kSaveFailed =
    "Файл mpr.vs1 не записан: микропрограмма не сохранена"_cp866;
// Asked before a save over a file written elsewhere since this copy last loaded or saved it.
constexpr std::string_view kChangedOnDisk =
    "Файл mpr.vs1 изменен на диске после последнего чтения или записи"_cp866;
constexpr std::string_view kReplace = "Заменить файл ?(y/n,д/н): "_cp866;

constexpr std::string_view kHelpTopic = "editor";

// --- layout ------------------------------------------------------------------------------------

// The editor's frame and the table area inside it (absolute), sixteen lines of 78 columns.
constexpr toolkit::vs1_flavour::TitledWindow kEditorWindow{
    1, 2, 80, 24, toolkit::vs1_flavour::kDouble, 7, 0, 7, 0, 0, 7};
constexpr int kKeyLineRow = 25;
constexpr int kAreaLines = 16;
constexpr Byte kTableAttribute = 0x07;  // light grey on black
constexpr int kLastPage = (kRowCount + kAreaLines - 1) / kAreaLines;

// The first column of each field in the table area, in table order; the row label stands in
// columns 3-4.
constexpr std::array<int, kFieldCount> kFieldColumns = {10, 17, 22, 27, 34, 42, 49, 57, 62, 70};
constexpr int kLabelColumn = 3;
constexpr int kRowLineWidth = 75;

// A column stop and the field position it edits.
struct ColumnStop {
  int column;
  Field field;
  int position;  // 0-based within the field
};

constexpr int kStopCount = [] {
  int n = 0;
  for (const FieldInfo& f : kFields) n += f.width;
  return n;
}();

constexpr std::array<ColumnStop, kStopCount> kStops = [] {
  std::array<ColumnStop, kStopCount> stops{};
  std::size_t n = 0;
  for (std::size_t f = 0; f < kFields.size(); ++f)
    for (int p = 0; p < kFields[f].width; ++p)
      stops[n++] = {kFieldColumns[f] + p, kFields[f].field, p};
  return stops;
}();
static_assert(kStopCount == 19 && kStops.front().column == 10 && kStops.back().column == 75);

// Where the editor stands: a column stop (index into kStops), the line of the table area and
// the table row shown on it.
struct EditorCursor {
  std::size_t stop = 0;
  int line = 1;
  int row = 1;
};

constexpr bool is_admitted(Byte key) {
  return (key >= '0' && key <= '7') || key == 'x' || key == '.' || key == '-';
}

// --- drawing -----------------------------------------------------------------------------------

// Row n as the editor shows it: the label, then every field at its column stops. A field shorter
// than its width (only from a short file) leaves its missing positions blank.
std::string row_line(const Microinstruction& m, int n) {
  std::string line(kRowLineWidth, ' ');
  line.replace(kLabelColumn - 1, 2, row_label(n));
  for (std::size_t f = 0; f < kFields.size(); ++f) {
    const std::string& text = m.*kFields[f].member;
    const auto length =
        std::min<std::size_t>(text.size(), static_cast<std::size_t>(kFields[f].width));
    line.replace(static_cast<std::size_t>(kFieldColumns[f] - 1), length, text, 0, length);
  }
  return line;
}

// Lines are stored straight into the table area, so that a byte loaded from a file shows as its
// picture instead of acting as a control character.
void draw_line(Console& console, int line, std::string_view text) {
  toolkit::fast_write(console, 1, line, text, kTableAttribute);
}

void draw_row(Console& console, const MicroprogramTable& table, int row, int line) {
  draw_line(console, line, row_line(table.row(row), row));
}

void enter_table_area(Console& console) {
  toolkit::reset_window(console);
  console.set_window(kEditorTableArea);
  toolkit::set_colors(console, 7, 0);
}

// The frame, the title, the heading and the key line; the table area becomes the current window.
void draw_editor_screen(Console& console, bool edit_mode) {
  toolkit::vs1_flavour::open_titled_window(console, kEditorWindow,
                                           edit_mode ? kEditTitle : kCreateTitle);
  for (std::size_t i = 0; i < kHeading.size(); ++i)
    write_at(console, 1, static_cast<int>(i) + 1, kHeading[i], 7, 0);
  toolkit::reset_window(console);
  console.set_window(1, kKeyLineRow, platform::kScreenColumns, kKeyLineRow);
  toolkit::set_colors(console, 7, 0);
  console.clear_window();
  write_at(console, 1, 1, kKeyLine, 7, 0);
  enter_table_area(console);
}

// Draws the page that starts with row first: rows up to 99, then the end line, then blank lines.
void draw_page(Console& console, const MicroprogramTable& table, int first) {
  for (int i = 0; i < kAreaLines; ++i) {
    const int row = first + i;
    if (row <= kRowCount)
      draw_row(console, table, row, i + 1);
    else
      draw_line(console, i + 1, row == kRowCount + 1 ? kEndLine : kBlankLine);
  }
}

// Rows 1-16 with the cursor on row 1 at the first column stop.
EditorCursor first_page(Console& console, const MicroprogramTable& table) {
  draw_page(console, table, 1);
  return {};
}

// --- keys --------------------------------------------------------------------------------------

void move_right(EditorCursor& cursor) {
  cursor.stop = std::min(cursor.stop + 1, kStops.size() - 1);
}

void move_left(EditorCursor& cursor) {
  if (cursor.stop > 0) --cursor.stop;
}

// The character replaces the field position under the cursor. A field left short by a file is
// first filled up with placeholders, so that it regains its width.
void store_character(Console& console, Microprogram& program, EditorCursor& cursor, Byte ch) {
  const ColumnStop& stop = kStops[cursor.stop];
  Microinstruction& m = program.table.row(cursor.row);
  std::string& text = field_text(m, stop.field);
  const auto width = static_cast<std::size_t>(field_info(stop.field).width);
  if (text.size() < width) text.resize(width, '.');
  text[static_cast<std::size_t>(stop.position)] = static_cast<char>(ch);
  program.check_pending = true;
  program.result_pending = true;
  draw_row(console, program.table, cursor.row, cursor.line);
  move_right(cursor);
}

void row_down(Console& console, const MicroprogramTable& table, EditorCursor& cursor) {
  if (cursor.row == kRowCount) return;
  ++cursor.row;
  if (cursor.line < kAreaLines) {
    ++cursor.line;
    return;
  }
  console.move_cursor(1, 1);
  console.delete_line();
  draw_row(console, table, cursor.row, cursor.line);
}

void row_up(Console& console, const MicroprogramTable& table, EditorCursor& cursor) {
  if (cursor.row == 1) return;
  --cursor.row;
  if (cursor.line > 1) {
    --cursor.line;
    return;
  }
  console.move_cursor(1, 1);
  console.insert_line();
  draw_row(console, table, cursor.row, cursor.line);
}

// PgDn (forward) and PgUp: pages always start at rows 1, 17, 33, …, 97.
void turn_page(Console& console, const MicroprogramTable& table, EditorCursor& cursor,
               bool forward) {
  if (cursor.row == (forward ? kRowCount : 1)) return;
  const int page = (cursor.row + kAreaLines - 1) / kAreaLines;
  const int target = forward ? std::min(page + 1, kLastPage) : std::max(page - 1, 1);
  const int first = target * kAreaLines - (kAreaLines - 1);
  draw_page(console, table, first);
  cursor.row = first;
  cursor.line = 1;
}

// A warning window over the editor screen; the table area is the window again after, the cursor
// shown. What the window returns.
bool over_the_table(Console& console, const std::function<bool()>& window) {
  hide_cursor(console);
  const bool answer = window();
  enter_table_area(console);
  show_cursor(console);
  return answer;
}

// F2. A file written elsewhere since this copy last loaded or saved it is replaced only when the
// student agrees; a save that fails says so. The table, the screen and the cursor stay as they
// were, and so does a file not replaced.
void save_with_warning(Console& console, Vs1State& state) {
  if (state.program_file.changed() &&
      !over_the_table(console, [&] { return ask_in_warning(console, kChangedOnDisk, kReplace); }))
    return;
  if (save_microprogram(state.program) == 0) {
    state.program_file.look();
    return;
  }
  over_the_table(console, [&] {
    show_warning(console, kSaveFailed);
    return true;
  });
}

// One key of the editor screen; false when it leaves the editor (F10, Esc).
bool handle_key(Console& console, Vs1State& state, EditorCursor& cursor, platform::KeyCode k) {
  namespace key = platform::key;
  Microprogram& program = state.program;
  if (k.ch != 0) {
    if (is_admitted(k.ch))
      store_character(console, program, cursor, k.ch);
    else if (k.ch == key::kSpace)
      move_right(cursor);
    return k.ch != key::kEsc;
  }
  switch (k.scan) {
    case key::kRight:
      move_right(cursor);
      break;
    case key::kLeft:
      move_left(cursor);
      break;
    case key::kHome:
      cursor.stop = 0;
      break;
    case key::kEnd:
      cursor.stop = kStops.size() - 1;
      break;
    case key::kDown:
      row_down(console, program.table, cursor);
      break;
    case key::kUp:
      row_up(console, program.table, cursor);
      break;
    case key::kPgDn:
    case key::kPgUp:
      turn_page(console, program.table, cursor, k.scan == key::kPgDn);
      break;
    case key::kF1:
      hide_cursor(console);
      show_help(console, kHelpTopic);
      show_cursor(console);
      break;
    case key::kF2:
      save_with_warning(console, state);
      break;
    case key::kF3:
      if (load_microprogram(program)) state.program_file.look();
      cursor = first_page(console, program.table);
      break;
    case key::kF4:
      error_control(console, state);
      break;
    case key::kF10:
      return false;
    default:
      break;
  }
  return true;
}

}  // namespace

void editor_menu(Console& console, Vs1State& state) {
  const toolkit::ScreenSave screen = toolkit::save_screen(console);
  state.editor_menu.redraw = true;
  for (;;) {
    toolkit::column_menu(console, 20, 2, {kCreateItem, kEditItem, kLeaveItem}, 1, 0, 9,
                         toolkit::vs1_flavour::kSingle, toolkit::MenuColors{}, state.editor_menu);
    switch (state.editor_menu.current) {
      case 1:
        state.program.edit_mode = false;
        clear_microprogram(state.program);
        edit_microprogram(console, state);
        break;
      case 2:
        state.program.edit_mode = true;
        edit_microprogram(console, state);
        break;
      default:
        toolkit::restore_screen(console, screen);
        state.editor_menu.redraw = true;
        return;
    }
  }
}

void edit_microprogram(Console& console, Vs1State& state) {
  show_cursor(console);
  const toolkit::ScreenSave screen = toolkit::save_screen(console);
  draw_editor_screen(console, state.program.edit_mode);
  EditorCursor cursor = first_page(console, state.program.table);
  for (;;) {
    console.move_cursor(kStops[cursor.stop].column, cursor.line);
    if (!handle_key(console, state, cursor, console.read_key_code())) break;
  }
  toolkit::restore_screen(console, screen);
  toolkit::reset_window(console);
  hide_cursor(console);
}

}  // namespace vs1emu
