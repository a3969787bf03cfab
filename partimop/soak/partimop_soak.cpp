// partimop under a random-key soak: the bar, array M typed in either form, corrected and listed,
// the partition, the results on the screen and the printer, the test replay after test.pas,
// help, the exit box with the temporary exit and the exit (after which the program starts again
// with its title). At every key wait nothing lies past the cells of the video pages; whenever
// the bar shows, its double frame is whole, its seven items stand in their places with exactly
// one highlighted, and the work window below keeps its double frame's corners and sides (on rows
// 4-23, or 5-24 for correcting rows after a listing); rows below it hold nothing but the exit
// box's Esc hint.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "partimop/screens/shell.hpp"
#include "platform/cp866.hpp"
#include "proof/soaking/screen_rules.hpp"

namespace {

using platform::Screen;
using platform::operator""_cp866;
using soak::ScreenRows;

constexpr int kBarRow = 2;
constexpr std::string_view kItems[] = {"   M   ",  "   LM   ",  "   R   ", "   LR   ",
                                       "  TEST  ", "  HELP   ", " QUIT  "};
constexpr int kItemColumns[] = {7, 16, 26, 35, 45, 55, 66};
constexpr std::string_view kEscHint = "[ <ESC> - ВЫХОД ]"_cp866;
constexpr int kEscHintColumn = 32;
constexpr platform::Byte kNormal = 0x07, kHighlighted = 0x70;
// The double frame.
constexpr platform::Byte kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188,
                         kHorizontal = 205, kVertical = 186;

std::vector<std::pair<std::string, int>> reacted_keys() {
  std::vector<std::pair<std::string, int>> keys = {
      {"<Enter>", 16},
      {"<Left>", 6},
      {"<Right>", 10},
      {"<F1>", 1},
      {"<Up>", 3},
      {"<Down>", 3},
      {"<PgUp>", 2},
      {"<PgDn>", 3},
      {"<Esc>", 4},
      {"<F10>", 2},
      {"D", 1},
      {"e", 2},
      {"е", 1},
      {"p", 1},
      {"р", 1},
      {"y", 6},
      {"n", 3},
      {"Q", 1},
      {"<Space>", 4},
      {"@", 3},
      {",", 1},
      {";", 1},
      {"-", 1},
      {"<Backspace>", 1},
      // Array M of a few micro-operations, a typing error, a row of many entries.
      {"y0 6<Enter>2 1<Enter>4 1 3<Enter>6 2 5<Enter>@<Enter>", 2},
      {"n0 5<Enter>3 1 2<Enter>5 4<Enter>@<Enter>", 1},
      {"0 99<Enter>99 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20<Enter>@<Enter>", 1},
      {"3 1 7<Enter>@<Enter>", 1},
      // The test replay to its codes.
      {"<Esc>yyy<Enter><Enter>", 1},
  };
  for (char d = '0'; d <= '9'; ++d) keys.push_back({{d}, 3});
  return keys;
}

bool shows_bar(const ScreenRows& rows) {
  return rows.holds(kItemColumns[0], kBarRow, kItems[0]) &&
         rows.holds(kItemColumns[6], kBarRow, kItems[6]);
}

// The double frame's corners and sides, and its top and bottom lines unless titled.
bool framed(const ScreenRows& rows, int top, int bottom, bool titled) {
  if (rows.at(1, top) != kTopLeft || rows.at(80, top) != kTopRight ||
      rows.at(1, bottom) != kBottomLeft || rows.at(80, bottom) != kBottomRight)
    return false;
  for (int c = 2; !titled && c <= 79; ++c)
    if (rows.at(c, top) != kHorizontal || rows.at(c, bottom) != kHorizontal) return false;
  for (int r = top + 1; r < bottom; ++r)
    if (rows.at(1, r) != kVertical || rows.at(80, r) != kVertical) return false;
  return true;
}

std::string check_bar(const Screen& s, const ScreenRows& rows) {
  if (!framed(rows, 1, 3, false)) return "the bar's frame is broken";
  int highlighted = 0;
  for (std::size_t i = 0; i < std::size(kItems); ++i) {
    const int column = kItemColumns[i];
    if (!rows.holds(column, kBarRow, kItems[i])) return "an item of the bar out of its place";
    const platform::Byte a = s.attribute(column, kBarRow);
    for (int c = column; c < column + static_cast<int>(kItems[i].size()); ++c)
      if (s.attribute(c, kBarRow) != a) return "an item of the bar in two colours";
    if (a == kHighlighted)
      ++highlighted;
    else if (a != kNormal)
      return "an item of the bar neither normal nor highlighted";
  }
  if (highlighted != 1) return "not exactly one item of the bar highlighted";
  return "";
}

std::string check_screen(const Screen& s, const ScreenRows& rows) {
  if (!shows_bar(rows)) return "";
  if (std::string broken = check_bar(s, rows); !broken.empty()) return broken;
  // The window for correcting rows after a listing stands one row lower than the others.
  if (framed(rows, 5, 24, true)) return rows.blank(25) ? "" : "something on row 25";
  if (!framed(rows, 4, 23, true)) return "the work window's frame is broken";
  const bool esc_hint_only = rows.holds(kEscHintColumn, 24, kEscHint) &&
                             rows.blank(24, 1, kEscHintColumn - 1) &&
                             rows.blank(24, kEscHintColumn + static_cast<int>(kEscHint.size()));
  if ((!rows.blank(24) && !esc_hint_only) || !rows.blank(25))
    return "something on rows 24-25 below the work window";
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  const soak::Program program = soak::watched_program(
      "partimop", partimop::run_partimop, reacted_keys(),
      {{"partimop.hlp", platform::file_bytes(LAB_COURSE_FOLDER "/partimop.hlp")},
       {"test.pas", platform::file_bytes(LAB_COURSE_FOLDER "/test.pas")}},
      check_screen,
      // A key is a few pictures, beeps and a wait; the longest delay is the
      // pause of 1 s after the partition.
      {.calls_per_key = 20, .delay_ms_per_key = 1000});
  return soak::soak_main(program, argc, argv);
}
