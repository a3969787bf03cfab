// vu4emu under a random-key soak: the menu bar, help pages, the editor with its typed fields,
// F2 and F3, runs and steps of a loaded, a typed or a broken table, the exit (after which the
// program starts again with its title). At every key wait the screen holds only the normal and
// the inverse colours and nothing lies in the bytes of video memory past a page's 80x25 cells;
// the menu bar, whenever it shows, keeps its frame and its items in place with at most one
// highlighted (exactly one, and the cursor hidden, when the program is back in its menu loop);
// the error window stands framed on rows 9-13 with nothing else below row 7; the editor keeps
// its heading and its cursor on a field of the grid.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp866.hpp"
#include "proof/soaking/screen_rules.hpp"
#include "vu4emu/screens/shell.hpp"

namespace {

using platform::Screen;
using soak::ScreenRows;
using platform::operator""_cp866;

constexpr platform::Byte kNormal = 0x07, kInverse = 0x70;
constexpr int kItemRow = 2;
constexpr std::string_view kItems[] = {"Допом"_cp866, "Увiд"_cp866, "Редаг"_cp866, "Лiчба"_cp866,
                                       "Крок"_cp866,  "Друк"_cp866, "Вихiд"_cp866};
constexpr std::string_view kEditorTitle = "УВОДЬТЕ ТА РЕДАГУЙТЕ ДАНI"_cp866;
constexpr std::string_view kErrorTitles[] = {" Помилка виконання "_cp866, " Помилка набору "_cp866,
                                             " Помилка запису "_cp866};
constexpr int kErrorTitleColumns[] = {28, 30, 30};
constexpr std::string_view kErrorWord = "Помилка"_cp866;  // in every title
// The single-line frame: corners, horizontal and vertical lines.
constexpr platform::Byte kTopLeft = 218, kTopRight = 191, kBottomLeft = 192, kBottomRight = 217,
                         kHorizontal = 196, kVertical = 179;

// Three rows typed from column 3 of row 1 (the cursor jumps from field to field by itself): a
// counter loaded, a repeat without a pushed loop start, a jump back to 0000.
constexpr std::string_view kTypedRows =
    "010000ldct120005xxx11xxxxxxxxxxxxxx0<Down><Home>"
    "020001rfct08xxxxxxx11xxxxxxxxxxxxxx0<Down><Home>"
    "030002cjp.030000x0011xxxxxxxxxxxxxx0";

std::vector<std::pair<std::string, int>> reacted_keys() {
  std::vector<std::pair<std::string, int>> keys = {
      {"<Enter>", 14},
      {"<Esc>", 8},
      {"<Left>", 8},
      {"<Right>", 10},
      {"<Up>", 4},
      {"<Down>", 5},
      {"<Home>", 2},
      {"<End>", 2},
      {"<PgUp>", 3},
      {"<PgDn>", 3},
      {"<F2>", 1},
      {"<F3>", 2},
      {"<F10>", 1},
      {"<Space>", 3},
      {".", 2},
      {"x", 4},
      {"D", 1},
      {"Q", 1},
      {"I", 1},
      // A table loaded and run; rows typed (from "Увiд" on the bar); a CJP with an undefined
      // condition signal.
      {"<F3><Esc><Right><Right><Enter>", 2},
      {std::string("<Enter>") + std::string(kTypedRows) + "<Esc>", 1},
      {"<Enter>010000cjp.030000200110000001x00000<Esc>", 1},
  };
  for (char c : std::string_view("0123456789cjpontsuhlrfvwdmz")) keys.push_back({{c}, 2});
  return keys;
}

// The single-line frame through the four corners, whole (but for a title on its top line).
bool framed(const ScreenRows& rows, int x1, int y1, int x2, int y2, bool titled = false) {
  if (rows.at(x1, y1) != kTopLeft || rows.at(x2, y1) != kTopRight ||
      rows.at(x1, y2) != kBottomLeft || rows.at(x2, y2) != kBottomRight)
    return false;
  for (int c = x1 + 1; c < x2; ++c)
    if ((!titled && rows.at(c, y1) != kHorizontal) || rows.at(c, y2) != kHorizontal) return false;
  for (int r = y1 + 1; r < y2; ++r)
    if (rows.at(x1, r) != kVertical || rows.at(x2, r) != kVertical) return false;
  return true;
}

int item_column(int item) {
  return 10 * item - 2;
}

bool shows_menu_bar(const ScreenRows& rows) {
  return rows.part(kItemRow, item_column(1), item_column(1) + 4) == kItems[0];
}

std::string check_menu_bar(const Screen& s, const ScreenRows& rows) {
  if (!framed(rows, 7, 1, 73, 3)) return "the frame of the menu bar is broken";
  if (!rows.blank(1, 1, 6) || !rows.blank(1, 74, 80) || !rows.blank(3, 1, 6) ||
      !rows.blank(3, 74, 80))
    return "something beside the menu bar's frame";
  int highlighted = 0;
  for (int i = 1; i <= 7; ++i) {
    const int column = item_column(i);
    const std::string_view name = kItems[i - 1];
    const int width = static_cast<int>(name.size());
    if (rows.part(kItemRow, column, column + width - 1) != name)
      return "a menu item out of its place";
    const platform::Byte a = s.attribute(column, kItemRow);
    for (int c = column; c < column + width; ++c)
      if (s.attribute(c, kItemRow) != a) return "a menu item in two colours";
    if (a == kInverse) ++highlighted;
    if (i < 7 && !rows.blank(kItemRow, column + width, column + 9))
      return "something between two menu items";
  }
  if (highlighted > 1) return "more than one menu item highlighted";
  if (!rows.blank_rows(4, 25)) return "";  // a mode or the error window is open below the bar
  if (highlighted != 1) return "back in the menu loop, no item highlighted";
  if (s.cursor_visible) return "back in the menu loop, the cursor shows";
  return "";
}

std::string check_error_window(const Screen& s, const ScreenRows& rows) {
  for (int r = 1; r <= 25; ++r) {
    if (rows.column_of(r, kErrorWord) == 0) continue;  // no title on the row
    for (std::size_t i = 0; i < std::size(kErrorTitles); ++i) {
      const int column = rows.column_of(r, kErrorTitles[i]);
      if (column == 0) continue;
      if (r != 9 || column != kErrorTitleColumns[i]) return "an error window out of its place";
      if (!framed(rows, 2, 9, 79, 13, true)) return "the error window's frame is broken";
      if (!rows.blank(8) || !rows.blank_rows(14, 25) || !rows.blank(10, 3, 78) ||
          !rows.blank(12, 3, 78) || !rows.blank(11, 3, 5))
        return "something else inside or below the error window";
      if (s.cursor_visible) return "the cursor shows over the error window";
      return "";
    }
  }
  return "";
}

std::string check_editor(const Screen& s, const ScreenRows& rows) {
  if (rows.part(2, 25, 24 + static_cast<int>(kEditorTitle.size())) != kEditorTitle) return "";
  if (!framed(rows, 1, 1, 80, 5)) return "the editor's frame is broken";
  if (rows.part(4, 2, 6) != " N   ") return "the editor's heading is broken";
  if (!s.cursor_visible) return "the editor's cursor is hidden";
  if (s.cursor_row < 6 || s.cursor_column < 3 || s.cursor_column > 77)
    return "the editor's cursor is off the grid";
  return "";
}

std::string check_colours(const Screen& s) {
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      if (s.attribute(c, r) != kNormal && s.attribute(c, r) != kInverse)
        return "a cell in neither the normal nor the inverse colours";
  return "";
}

std::string check_screen(const Screen& s, const ScreenRows& rows) {
  for (const std::string& broken :
       {check_colours(s), shows_menu_bar(rows) ? check_menu_bar(s, rows) : std::string(),
        check_error_window(s, rows), check_editor(s, rows)})
    if (!broken.empty()) return broken;
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  const soak::Program program = soak::watched_program(
      "vu4emu", vu4emu::run_vu4emu, reacted_keys(),
      {{"help.vu4", platform::file_bytes(LAB_COURSE_FOLDER "/help.vu4")},
       {"mpr.vu4", platform::file_bytes(VU4EMU_EXAMPLE_TABLE)}},
      check_screen,
      // A key is a few pictures and a wait; the one delay is the title's pause of 5 s.
      {.calls_per_key = 10, .delay_ms_per_key = 5000});
  return soak::soak_main(program, argc, argv);
}
