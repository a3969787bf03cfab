#include "vu4emu/screens/editor.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cp866.hpp"
#include "toolkit/direct.hpp"
#include "toolkit/windows.hpp"
#include "vu4emu/screens/error_window.hpp"
#include "vu4emu/screens/screen_parts.hpp"

namespace vu4emu {
namespace {

using platform::Console;
using platform::operator""_cp866;

constexpr std::uint16_t kEditorCursor = 0x0407;

constexpr std::string_view kTitle = "   УВОДЬТЕ ТА РЕДАГУЙТЕ ДАНI"_cp866;
constexpr std::string_view kHeader =
    " N    Adr    Mnem  Inst   P     X  CCE COM /RLD CI   M      V       LC    /OE";
static_assert(kHeader.size() <= 78);

// The grid: screen rows 6-25, one table row a line.
constexpr platform::TextWindow kGrid{1, 6, platform::kScreenColumns, platform::kScreenRows};
constexpr int kLines = 20;
constexpr int kFirstColumn = 3;
constexpr int kLastColumn = 77;

// The field under a screen column and the position (from 1) of the column in it.
struct FieldPosition {
  Field field;
  int position;
};

std::optional<FieldPosition> field_at(int column) {
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const int start = kFieldColumns[i];
    if (column >= start && column < start + kFields[i].width)
      return FieldPosition{kFields[i].field, column - start + 1};
  }
  return std::nullopt;
}

bool is_field_start(int column) {
  for (const int start : kFieldColumns)
    if (column == start) return true;
  return false;
}

bool is_field_end(int column) {
  for (std::size_t i = 0; i < kFields.size(); ++i)
    if (column == kFieldColumns[i] + kFields[i].width - 1) return true;
  return false;
}

// The letters of the sixteen mnemonics and "x", in lower case.
constexpr std::string_view kTypableLetters = "abcdfhjlmnoprstuvwxz";

bool is_typable(platform::Byte c) {
  return c == '.' || (c >= '0' && c <= '9') ||
         kTypableLetters.find(static_cast<char>(c)) != std::string_view::npos;
}

// Every letter but "x" is stored in upper case.
char stored_form(platform::Byte c) {
  if (c >= 'a' && c <= 'z' && c != 'x') return static_cast<char>(c - 'a' + 'A');
  return static_cast<char>(c);
}

struct EditorCursor {
  int column = kFirstColumn;
  int line = 1;
  int row = 1;
};

// A row is stored straight into its line, so that a byte loaded from a file shows as its
// picture instead of acting as a control character.
void show_row(Console& console, const SequencerTable& table, int row, int line) {
  toolkit::fast_write(console, kRowLineColumn, line, row_line(table.row(row)), console.attribute());
}

void show_page(Console& console, const SequencerTable& table, int first_row) {
  for (int line = 1; line <= kLines; ++line) show_row(console, table, first_row + line - 1, line);
}

// Rows 1-20, the cursor on row 1 at column 3.
EditorCursor first_page(Console& console, const SequencerTable& table) {
  show_page(console, table, 1);
  return {};
}

EditorCursor turn_to_page(Console& console, const SequencerTable& table, int page) {
  const int first = kLines * page - (kLines - 1);
  show_page(console, table, first);
  return {kFirstColumn, 1, first};
}

// Pages hold rows 1-20, 21-40, 41-60, 61-80 and 81-100.
void page_down(Console& console, const SequencerTable& table, EditorCursor& cursor) {
  const int page = cursor.row <= 60 ? (cursor.row - 1) / kLines + 2 : 5;
  cursor = turn_to_page(console, table, page);
}

void page_up(Console& console, const SequencerTable& table, EditorCursor& cursor) {
  if (cursor.row == 1) return;
  const int page = cursor.row <= 40 ? 1 : (cursor.row - 1) / kLines;
  cursor = turn_to_page(console, table, page);
}

void move_right(EditorCursor& cursor) {
  if (cursor.column == kLastColumn) return;
  cursor.column += is_field_end(cursor.column) ? 4 : 1;
}

void move_left(EditorCursor& cursor) {
  if (cursor.column == kFirstColumn) return;
  cursor.column -= is_field_start(cursor.column) ? 4 : 1;
}

void row_down(Console& console, const SequencerTable& table, EditorCursor& cursor) {
  if (cursor.row >= kEditableRows) return;
  ++cursor.row;
  if (cursor.line < kLines) {
    ++cursor.line;
    return;
  }
  console.move_cursor(1, 1);
  console.delete_line();
  show_row(console, table, cursor.row, cursor.line);
}

void row_up(Console& console, const SequencerTable& table, EditorCursor& cursor) {
  if (cursor.row <= 1) return;
  --cursor.row;
  if (cursor.line > 1) {
    --cursor.line;
    return;
  }
  console.move_cursor(1, 1);
  console.insert_line();
  show_row(console, table, cursor.row, cursor.line);
}

void type_character(Console& console, SequencerTable& table, EditorCursor& cursor,
                    platform::Byte key) {
  const char c = stored_form(key);
  if (const std::optional<FieldPosition> at = field_at(cursor.column)) {
    table.set_character(cursor.row, at->field, at->position, c);
    console.write(std::string_view(&c, 1));
  }
  move_right(cursor);
}

// A window of the lower screen over the grid, the cursor hidden meanwhile; the grid is the window
// again after. What the window returns.
bool over_the_grid(Console& console, const std::function<bool()>& window) {
  toolkit::set_cursor_shape(console, platform::kHiddenCursor);
  const bool answer = window();
  console.set_window(kGrid);
  toolkit::set_cursor_shape(console, kEditorCursor);
  return answer;
}

// F2. A file written elsewhere since this copy last loaded or saved it is replaced only when the
// student agrees; a save that fails says so in the error window. The table stays as it is, and
// so does a file not replaced.
void save(Console& console, Vu4State& state) {
  if (state.table_file.changed() &&
      !over_the_grid(console, [&] { return ask_replace_changed(console); }))
    return;
  if (save_table(state.table) == 0) {
    state.table_file.look();
    return;
  }
  over_the_grid(console, [&] {
    show_save_error(console);
    return true;
  });
}

// One key; false when it leaves the editor (Esc).
bool handle_key(Console& console, Vu4State& state, EditorCursor& cursor, platform::KeyCode k) {
  namespace key = platform::key;
  SequencerTable& table = state.table;
  if (k.ch != 0) {
    if (is_typable(k.ch))
      type_character(console, table, cursor, k.ch);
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
      cursor.column = kFirstColumn;
      break;
    case key::kEnd:
      cursor.column = kLastColumn;
      break;
    case key::kDown:
      row_down(console, table, cursor);
      break;
    case key::kUp:
      row_up(console, table, cursor);
      break;
    case key::kPgDn:
      page_down(console, table, cursor);
      break;
    case key::kPgUp:
      page_up(console, table, cursor);
      break;
    case key::kF2:
      save(console, state);
      cursor = first_page(console, table);
      break;
    case key::kF3:
      if (load_table(table)) state.table_file.look();
      cursor = first_page(console, table);
      break;
    default:
      break;
  }
  return true;
}

void draw_editor_screen(Console& console) {
  console.clear_window();
  frame(console, 1, 1, 80, 5);
  write_at(console, 2, 3, std::string(78, '\xc4'));
  write_at(console, 22, 2, kTitle);
  write_at(console, 2, 4, kHeader);
  console.set_window(kGrid);
}

}  // namespace

void edit_table(Console& console, Vu4State& state) {
  toolkit::set_cursor_shape(console, kEditorCursor);
  state.save = toolkit::save_screen(console);
  draw_editor_screen(console);
  EditorCursor cursor = first_page(console, state.table);
  for (;;) {
    console.move_cursor(cursor.column, cursor.line);
    if (!handle_key(console, state, cursor, console.read_key_code())) break;
  }
  toolkit::set_cursor_shape(console, platform::kHiddenCursor);
  console.clear_window();
  toolkit::reset_window(console);
  toolkit::restore_screen(console, state.save);
}

}  // namespace vu4emu
