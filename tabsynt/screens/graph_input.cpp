/*
 * Reads the rows typed into the two arrays or the transition matrix and keeps them in the shared
 * SynthState, one loop serving the three inputs. Each line passes the quit check and then
 * take_line, whose outcome moves the prompt down, ends the input through finish or shows a
 * refusal. A refused line bypasses finish, so finish_input runs only after a line that ends the
 * input. Error texts are left on the screen, and InputEnd tells the caller that one stands there.
 */
#include "tabsynt/screens/graph_input.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "menushell/quit_check.hpp"
#include "platform/cp866.hpp"
#include "tabsynt/core/graph_input.hpp"
#include "tabsynt/core/state_encoding.hpp"
#include "tabsynt/screens/structural_table.hpp"
#include "toolkit/windows.hpp"

namespace tabsynt {
namespace {

using platform::operator""_cp866;
namespace tk = toolkit;
namespace paged = toolkit::paged_flavour;

inline constexpr std::string_view kTooManyVertices = "Ош. 01 :количество вершин больше 99"_cp866;
inline constexpr std::string_view kTooManyConditionalVertices =
    "Ош. 02:количество условных вершин больше 99"_cp866;
inline constexpr std::string_view kNumberTooBigStart = "Ош. 04:в строке "_cp866;
inline constexpr std::string_view kNumberTooBigMiddle =
    " есть число превыщающее максимальное число вершин "_cp866;

inline constexpr int kFirstPromptRow = 3;
inline constexpr int kLastPromptRow = 23;
inline constexpr int kPromptColumn = 5;

int status_entry(InputKind kind) {
  switch (kind) {
    case InputKind::m:
      return kEntryM;
    case InputKind::uv:
      return kEntryU;
    case InputKind::matrix:
      break;
  }
  return kEntryMP;
}

// The message at (5, 23) when a row number does not fit the array.
InputEnd row_number_error(Console& console, TabsyntState& state, InputKind kind) {
  tk::place_cursor(console, 0, kPromptColumn, kLastPromptRow);
  if (kind == InputKind::matrix) {
    console.write(refused_row_message(kind));
    // A refused matrix row skips finish_input, so the row count is set here, to the full size of
    // the matrix, and codes made for earlier rows are dropped.
    state.synth.transition_count = kMaxTransitions;
    forget_codes(state.synth);
    return InputEnd::message;
  }
  console.write_line(refused_row_message(kind));
  paged::hide_cursor(console);
  return InputEnd::message;
}

InputEnd finish(Console& console, TabsyntState& state, InputKind kind, int last_row) {
  SynthState& s = state.synth;
  const std::optional<int> bad_row = finish_input(s, kind, last_row);
  // Cleared before the message is written, which would otherwise be wiped together with the typed
  // lines.
  console.clear_window();
  if (bad_row) {
    write_at(console, 3, 3, number_too_big_message(*bad_row, s.vertex_count));
    paged::hide_cursor(console);
    return InputEnd::message;
  }
  paged::hide_cursor(console);
  return InputEnd::finished;
}

InputEnd run_input(Console& console, TabsyntState& state, InputKind kind) {
  tk::set_colors(console, 15, 0);
  show_status(console, status_entry(kind));
  begin_input(state.synth, kind);
  int prompt_row = kFirstPromptRow;
  console.clear_window();
  paged::show_cursor(console);
  tk::set_colors(console, 15, 0);
  int last_row = 0;
  for (;;) {
    tk::place_cursor(console, 0, kPromptColumn, prompt_row);
    const std::string line = console.read_line(kInputLineRoom);
    // Comes before take_line, so a line that quits is not stored as a row.
    menushell::quit_on_typed_line(console, shell_texts(), line);
    switch (take_line(state.synth, kind, line, last_row)) {
      case LineOutcome::end_of_input:
        return finish(console, state, kind, last_row);
      case LineOutcome::row_refused:
        return row_number_error(console, state, kind);
      case LineOutcome::taken:
        break;
    }
    // The row after the line, which may have wrapped onto several rows; on the last row the
    // frame's inside has scrolled and the prompt stays there.
    prompt_row = std::min(console.cursor_page_row(0) + 1, kLastPromptRow);
    // With the cursor on page row 5 the next prompt is on 6; on row 22 or 23 it is on 23, and a
    // line is inserted to make room.
    if (prompt_row == kLastPromptRow) console.insert_line();
  }
}

}  // namespace

std::string_view refused_row_message(InputKind kind) {
  switch (kind) {
    case InputKind::m:
      return kTooManyVertices;
    case InputKind::uv:
      return kTooManyConditionalVertices;
    case InputKind::matrix:
      break;
  }
  return too_many_transitions_message();
}

// Row 7 with 5 vertices puts 7 after the first part and 5 at the end; the count is the one
// finish_input left.
std::string number_too_big_message(int row, int vertex_count) {
  return std::string(kNumberTooBigStart) + std::to_string(row) + std::string(kNumberTooBigMiddle) +
         std::to_string(vertex_count);
}

InputEnd input_m(Console& console, TabsyntState& state) {
  return run_input(console, state, InputKind::m);
}

InputEnd input_uv(Console& console, TabsyntState& state) {
  return run_input(console, state, InputKind::uv);
}

InputEnd input_matrix(Console& console, TabsyntState& state) {
  return run_input(console, state, InputKind::matrix);
}

}  // namespace tabsynt
