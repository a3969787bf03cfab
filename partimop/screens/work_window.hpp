// What every mode of partimop shares: the hints of the menu items, which are also the titles of
// the work windows, the work frame, the key reading of the prompts and the choice of the listing.
#pragma once

#include <array>
#include <string_view>

#include "partimop/screens/state.hpp"
#include "platform/console.hpp"
#include "platform/cp866.hpp"

namespace partimop {

using platform::operator""_cp866;

// Hints 1-7 (index 0 unused), 38 characters each.
inline constexpr std::array<std::string_view, 8> kHints = {
    "",
    "          Ввiд  масиву  М             "_cp866,
    "        Лiстинг  массиву  М           "_cp866,
    " Розбиття мiкрооперацiй на пiдмножини "_cp866,
    "       Лiстинг  пiдмножин  Ri         "_cp866,
    " HELP FILE ПП \"PARTIMOP\"  ESC->вихiд  "_cp866,
    "        Тестова перевiрка             "_cp866,
    "    ГОЛОВНЕ  МЕНЮ  Quit->вихiд        "_cp866,
};
static_assert([] {
  for (std::size_t i = 1; i < kHints.size(); ++i)
    if (kHints[i].size() != 38) return false;
  return true;
}());

// The work window of a mode: a double frame on (1, 4)-(80, 23) titled in the current colours,
// its inside (2, 5)-(79, 22) the current window, cleared light grey on blue.
void open_work_window(platform::Console& console, std::string_view title);

// The work frame drawn again after a mode: an untitled work window, then the whole screen as the
// current window.
void reframe(platform::Console& console);

// The columns of the work window.
inline constexpr int kWorkWidth = 78;

// The rows of the work window (kWorkWidth columns) that a text takes when written from the column
// on.
int rows_taken(std::size_t length, int column);

// Cursor to (column, row) of the current window, then the text in the current colours.
void write_at(platform::Console& console, int column, int row, std::string_view text);

// The code of a key as the prompts compare it: an ordinary key its character with a-z made
// capitals, an extended key its scan code only for F10 (68, as a typed "D"), else 0.
int prompt_key(platform::Console& console);

// The listing prompt of LM and LR at (12, 2): the screen, the printer, or back to the menu.
enum class ListingTarget { screen, printer, menu };
ListingTarget ask_listing_target(platform::Console& console);

}  // namespace partimop
