/*
 * Fills the matrix D from typed lines and lists it for checking, both working directly on the
 * adjacency table in the shared state. Input stores each line as soon as it is typed, so there is
 * no copy to go back to. The listing asks its question in a small window and, on N, runs that same
 * input before going on with the next row.
 */
#include "skival/screens/matrix.hpp"

#include <string>
#include <string_view>

#include "menushell/menu_bar.hpp"
#include "menushell/quit_check.hpp"
#include "platform/cp866.hpp"
#include "skival/core/adjacency.hpp"
#include "skival/screens/shell.hpp"
#include "toolkit/windows.hpp"

namespace skival {
namespace {

using platform::Console;
using platform::operator""_cp866;
namespace tk = toolkit;
namespace paged = toolkit::paged_flavour;

inline constexpr std::string_view kEntered = "Матрица D введена"_cp866;
inline constexpr std::string_view kRight = "Правильно - Y/N ?"_cp866;

inline constexpr int kRowsPerQuestion = 18;

}  // namespace

std::string rows_missing_message(int graph_size) {
  return std::string(kRowsMissing) + std::string(kRowsMissingEqual) + std::to_string(graph_size) +
         std::string(kRowsMissingEnd);
}

void input_adjacency(Console& console, SkivalState& state) {
  CutState& s = state.cut;
  tk::set_colors(console, 15, 0);
  menushell::show_status(console, shell_texts(), kInputD);
  paged::show_cursor(console);
  console.clear_window();
  int row = kFirstPromptRow;
  int last_row_number = 0;
  for (;;) {
    const std::string line = read_typed_line(console, kPromptColumn, row);
    // The line ends with a new line, which on the window's last row (23) scrolls the typed lines
    // up: the prompt row then stays 23.
    row = cursor_screen_row(console);
    // Tested before parsing, so "@" anywhere in a line ends the input and numbers typed beside it
    // are dropped.
    if (line.find('@') != std::string::npos) break;
    const RowLine parsed = parse_matrix_row(line);
    const RowOutcome outcome = store_matrix_row(s, parsed);
    if (outcome == RowOutcome::ignored) continue;
    last_row_number = parsed.row;
    // An odd row still counts as the last one typed. The empty write moves the cursor below the
    // message, and the row is read again because that step may scroll.
    if (outcome == RowOutcome::odd_count) {
      write_at(console, kPromptColumn, row, kOddCount);
      console.write_line();
      row = cursor_screen_row(console);
    }
  }
  // Compares the number of the last row not ignored, not how many were typed: with six vertices,
  // rows 2 then 6 pass, 6 then 2 give the message.
  if (last_row_number != s.graph_size) {
    write_at(console, kPromptColumn, row, rows_missing_message(s.graph_size));
    // The rows already stored stay in D, and the window is left uncleared.
    menushell::wait_for_enter(console);
    paged::hide_cursor(console);
    return;
  }
  console.clear_window();
  paged::hide_cursor(console);
  menushell::show_main_status(console, shell_texts());
}

Answer confirm_adjacency(Console& console, SkivalState& state) {
  paged::open_window(console, state.shell.slots, 50, 2, 80, 5, 15, 4, paged::kDouble,
                     menushell::kWindowPage);
  write_at(console, 53, 3, kEntered);
  write_at(console, 60, 4, kRight);
  const Answer answer = read_answer(console, state);
  paged::close_window(console, state.shell.slots, menushell::kWindowPage);
  return answer;
}

void list_adjacency(Console& console, SkivalState& state) {
  // A reference, not a copy: after a correction the rows still to come show the new values.
  const CutState& s = state.cut;
  tk::set_colors(console, 15, 0);
  console.clear_window();
  menushell::show_status(console, shell_texts(), kListD);
  tk::place_cursor(console, 0, 2, 3);
  for (int i = 1; i <= s.graph_size; ++i) {
    std::string row;
    for (int j = 1; j <= s.graph_size; ++j) row += matrix_element(s.adjacency[i][j]);
    console.write_line(row);
    if (i % kRowsPerQuestion == 0 && confirm_adjacency(console, state) == Answer::no) {
      input_adjacency(console, state);
      // The input leaves the cursor on the status line, and after "Ош. 05" its lines on the
      // screen: the listing goes on at the top of a clear window.
      console.clear_window();
    }
  }
  // Asked whatever the size: 40 vertices give questions after rows 18, 36 and 40, while 18
  // vertices give two in a row.
  if (confirm_adjacency(console, state) == Answer::no) input_adjacency(console, state);
  console.clear_window();
  paged::hide_cursor(console);
  menushell::show_main_status(console, shell_texts());
}

}  // namespace skival
