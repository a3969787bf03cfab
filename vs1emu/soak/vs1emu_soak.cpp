// vs1emu under a random-key soak: menus, help pages, the editor with its F-keys, error control,
// runs and registration, with a course help file and a correct mpr.vs1 to load. At every key
// wait the main bar stands on row 1 with at most one item current (none while a pull-down menu is
// open) and the outer frame keeps its corners; whenever nothing is open over the main screen (the
// program is back at its main menu), one bar item is current and the frame, the credit line and
// the hidden cursor are as at start-up.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp866.hpp"
#include "proof/soaking/soak.hpp"
#include "vs1emu/screens/shell.hpp"

namespace {

using platform::operator""_cp866;

constexpr std::string_view kBar =
    "     Помощь         Редактор       Обработка         Печать          Выход      ";
constexpr std::string_view kCredit =
    "               Курс \"Проектирование микропрограммных ЭВМ\", учебный пакет, 2026";
constexpr int kItemWidth = 16;  // five items of 16 columns make the bar
constexpr platform::Byte kNormal = 0x07, kCurrent = 0x70;

// Single keys, and a few roads that a random walk would seldom find whole: loading, checking and
// running a correct program, and registering for a printout.
std::vector<std::pair<std::string, int>> reacted_keys() {
  std::vector<std::pair<std::string, int>> keys = {
      {"<Enter>", 12},
      {"<Esc>", 6},
      {"<Up>", 8},
      {"<Down>", 8},
      {"<Left>", 8},
      {"<Right>", 8},
      {"<Home>", 3},
      {"<End>", 3},
      {"<PgUp>", 3},
      {"<PgDn>", 3},
      {"<F1>", 3},
      {"<F2>", 1},
      {"<F3>", 3},
      {"<F4>", 4},
      {"<F10>", 3},
      {"<Space>", 6},
      {"<Backspace>", 2},
      {"x", 3},
      {".", 2},
      {"-", 2},
      {"y", 2},
      {"n", 2},
      {"д", 1},
      {"н", 1},
      {"Ив", 1},
      // From "Помощь" of the main bar: "Редактор", "Создание", a correct row, error control,
      // back to the main bar; "Обработка", "Результат", back, "Печать".
      {"<Right><Enter><Enter>30701xx0xxxx0000005<F4><Enter><F10><Down><Down><Enter>"
       "<Right><Enter><Enter><Esc><Down><Down><Enter><Right><Enter>",
       1},
      // "Редактор" mode, load, check, back (from "Редактор" of the main bar).
      {"<Enter><Down><Enter><F3><F4><Enter><F10><Down><Enter>", 1},
      // Registration.
      {"Иванов<Enter>ИВТ21<Enter>y<Enter>", 1},
  };
  for (char d = '0'; d <= '7'; ++d) keys.push_back({std::string(1, d), 3});
  return keys;
}

std::string row_text(const platform::Screen& s, int row) {
  return s.line(row);
}

// The frame line of row 2 or 24 as at start-up.
bool plain_frame_row(const platform::Screen& s, int row, std::string_view left,
                     std::string_view right) {
  if (s.text(1, row, 1) != left || s.text(80, row, 1) != right) return false;
  for (int c = 2; c <= 79; ++c)
    if (s.text(c, row, 1) != "═") return false;
  return true;
}

bool nothing_open(const platform::Screen& s) {
  for (int r = 3; r <= 23; ++r)
    for (int c = 2; c <= 79; ++c)
      if (s.character(c, r) != ' ') return false;
  return true;
}

std::string check_screen(const platform::Screen& s) {
  if (row_text(s, 1) != kBar) return "the main bar is not on row 1";
  int current = 0;
  for (int item = 1; item <= 5; ++item) {
    const platform::Byte a = s.attribute((item - 1) * kItemWidth + 1, 1);
    for (int c = (item - 1) * kItemWidth + 1; c <= item * kItemWidth; ++c)
      if (s.attribute(c, 1) != a) return "a bar item in two colours";
    if (a == kCurrent)
      ++current;
    else if (a != kNormal)
      return "a bar item in neither the normal nor the current colour";
  }
  if (current > 1) return "more than one current item on the bar";
  if (s.text(1, 2, 1) != "╔" || s.text(80, 2, 1) != "╗" || s.text(1, 24, 1) != "╚" ||
      s.text(80, 24, 1) != "╝")
    return "the outer frame lost a corner";
  if (!nothing_open(s)) return "";
  if (current != 1) return "back at the main menu, no current item on the bar";
  if (!plain_frame_row(s, 2, "╔", "╗") || !plain_frame_row(s, 24, "╚", "╝"))
    return "back at the main menu, the frame keeps pieces of a closed window";
  for (int r = 3; r <= 23; ++r)
    if (s.text(1, r, 1) != "║" || s.text(80, r, 1) != "║")
      return "back at the main menu, the frame's sides are broken";
  if (row_text(s, 25).substr(0, kCredit.size()) != kCredit)
    return "back at the main menu, the credit line is not on row 25";
  if (s.cursor_visible) return "back at the main menu, the cursor shows";
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  const soak::Program program = {
      "vs1emu",
      vs1emu::run_vs1emu,
      reacted_keys(),
      {{"k1804vs1.hlp", platform::file_bytes(LAB_COURSE_FOLDER "/k1804vs1.hlp")},
       {"mpr.vs1", "30701xx0xxxx000000530102010xxxx1xxxxxx40302xx01-0-0xxxxxx"}},
      check_screen,
      // Every key is one picture shown and a wait; nothing in vs1emu delays.
      {.calls_per_key = 10, .delay_ms_per_key = 0},
  };
  return soak::soak_main(program, argc, argv);
}
