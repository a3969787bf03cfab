/*
 * Lists array M through row_listing, either as lines for print_lines or page by page in the
 * window. On the screen each page ends in confirm_rows, and an N there goes straight to
 * correct_rows and abandons the remaining pages, so the corrected array has to be listed anew to
 * be seen.
 */
#include "partimop/screens/array_listing.hpp"

#include "partimop/screens/array_input.hpp"
#include "partimop/screens/printing.hpp"
#include "partimop/screens/work_window.hpp"
#include "toolkit/windows.hpp"

namespace partimop {
namespace {

namespace tk = toolkit;
namespace pm = toolkit::partimop_flavour;

inline constexpr std::string_view kCompatibilityHeading =
    "   Массив  М  ( нижня половина S)  "_cp866;
inline constexpr std::string_view kInverseHeading = "   Масив,iнверсний  М"_cp866;

inline constexpr int kFirstRow = 3;
inline constexpr int kLastRow = 17;  // 15 rows a page

}  // namespace

std::vector<std::string> array_m_printout(const PartimopState& state) {
  std::vector<std::string> lines = {
      "",
      std::string(state.form == InputForm::compatibility ? kCompatibilityHeading : kInverseHeading),
      "",
  };
  for (int i = 1; i <= state.m.n(); ++i) lines.push_back("   " + row_listing(state.m, i));
  return lines;
}

char show_array_m(platform::Console& console, PartimopState& state) {
  const int n = state.m.n();
  // Screen rows that row i fills when written from column 5, counting the wrapped ones.
  auto rows_of_line = [&](int i) { return rows_taken(row_listing(state.m, i).size(), 5); };
  int screen_row = kFirstRow;
  for (int i = 1; i <= n; ++i) {
    console.move_cursor(5, screen_row);
    console.write(row_listing(state.m, i));
    screen_row += rows_of_line(i);
    // A page ends after row 17, or before a long row that would not fit above the question.
    const bool next_fits = i == n || screen_row + rows_of_line(i + 1) - 1 <= kLastRow;
    // With one-row lines the 15th moves screen_row from 17 to 18 and ends the page; if the next
    // line needs two rows at row 17, it would reach row 18, so the page ends early.
    if (screen_row <= kLastRow && next_fits) continue;
    if (confirm_rows(console, state) == 'N') {
      correct_rows(console, state);
      return 'N';
    }
    console.clear_window();
    screen_row = kFirstRow;
  }
  const char answer = confirm_rows(console, state);
  if (answer == 'N') correct_rows(console, state);
  return answer;
}

void list_array_m(platform::Console& console, PartimopState& state) {
  pm::hide_cursor(console, state.cursor);
  const ListingTarget target = ask_listing_target(console);
  // Set before the listing because correct_rows reads the mode: in normal mode it opens a work
  // window of its own.
  state.mode = ShellMode::normal;
  if (target == ListingTarget::printer) print_lines(console, array_m_printout(state));
  if (target == ListingTarget::screen) show_array_m(console, state);
  tk::reset_window(console);
  pm::show_cursor(console, state.cursor);
}

}  // namespace partimop
