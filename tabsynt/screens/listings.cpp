#include "tabsynt/screens/listings.hpp"

#include <array>
#include <cstdio>
#include <functional>

#include "menushell/boxes.hpp"
#include "menushell/quit_check.hpp"
#include "platform/cp866.hpp"
#include "tabsynt/core/graph_input.hpp"
#include "tabsynt/core/state_encoding.hpp"
#include "tabsynt/core/transition_table.hpp"
#include "tabsynt/screens/encoding.hpp"
#include "tabsynt/screens/graph_input.hpp"
#include "toolkit/windows.hpp"

namespace tabsynt {
namespace {

using platform::operator""_cp866;
namespace tk = toolkit;
namespace paged = toolkit::paged_flavour;

inline constexpr std::string_view kOutputChoice = "E: экран   P: принтер   F10:меню"_cp866;
inline constexpr std::string_view kRight = "правильно (Y/N) ?"_cp866;
inline constexpr std::array<std::string_view, 3> kCorrectionHint = {
    "при коррекции "_cp866,
    "введите  только ошибочные строки "_cp866,
    "и символ \"@\" для завершения "_cp866,
};
inline constexpr std::string_view kMTitle = "Массив М (ГМП) "_cp866;
inline constexpr std::string_view kUvTitle = "Массив U (условные  вершины) ГМП "_cp866;
inline constexpr std::string_view kMatrixTitle = " Матрица  Переходов  ГМП "_cp866;
inline constexpr std::string_view kTableTitle = "Структурная Таблица Переходов  "_cp866;
inline constexpr std::string_view kMarkingTitle = "Вектор разметки  ГМП "_cp866;
inline constexpr std::string_view kCodesTitle = "Результаты  Кодирования "_cp866;

inline constexpr int kFirstListRow = 3;
inline constexpr int kPageEndRow = 23;       // a page of the correctable listings ends above it
inline constexpr int kFirstMatrixRow = 4;    // the editable LMP writes its rows from this row
inline constexpr int kScreenPauseRows = 18;  // rows between two screen pauses
inline constexpr int kSheetLines = 50;       // printed lines between two new-sheet pauses

enum class Output { menu, screen, printer };

std::size_t at(int i) {
  return static_cast<std::size_t>(i);
}

Output output_choice(Console& console, TabsyntState& state) {
  open_window(console, state, 29, 2, 64, 4, 15, 4, paged::kSingle);
  write_at(console, 31, 3, kOutputChoice);
  for (;;) {
    const platform::KeyCode key = read_key(console, state);
    if (menushell::is_f10(key)) {
      close_window(console, state);
      tk::set_colors(console, 15, 0);
      return Output::menu;
    }
    if (key.ch == 'E' || key.ch == 'e') {
      close_window(console, state);
      return Output::screen;
    }
    if (key.ch == 'P' || key.ch == 'p') {
      close_window(console, state);
      return Output::printer;
    }
  }
}

// "правильно (Y/N) ?"; true when the answer is N, after the correction hint.
bool wants_correction(Console& console, TabsyntState& state) {
  open_window(console, state, 28, 2, 48, 4, 15, 4, paged::kSingle);
  write_at(console, 30, 3, kRight);
  const platform::KeyCode key = console.read_key_code();
  close_window(console, state);
  quit_check(console, state, key);
  if (key.ch != 'N' && key.ch != 'n') return false;
  open_window(console, state, 28, 2, 64, 6, 15, 4, paged::kDouble);
  for (int i = 0; i < 3; ++i) write_at(console, 30, 3 + i, kCorrectionHint[at(i)]);
  paged::hide_cursor(console);
  menushell::wait_for_enter(console);
  close_window(console, state);
  return true;
}

// The input mode for the wrong rows; a message it ends with stays until Enter, so that the user
// reads it before the listing goes on. The status line then names the listing again.
void correct(Console& console, TabsyntState& state, InputKind kind, int entry) {
  InputEnd end = InputEnd::finished;
  switch (kind) {
    case InputKind::m:
      end = input_m(console, state);
      break;
    case InputKind::uv:
      end = input_uv(console, state);
      break;
    case InputKind::matrix:
      end = input_matrix(console, state);
      break;
  }
  const int column = console.cursor_column();
  const int row = console.cursor_row();
  show_status(console, entry);
  console.move_cursor(column, row);
  if (end == InputEnd::message) menushell::wait_for_enter(console);
}

// The status entry of the listing that corrects an input, in the order of InputKind.
int listing_entry(InputKind kind) {
  constexpr std::array<int, 3> kListings = {kEntryLM, kEntryLU, kEntryLMP};
  return kListings[static_cast<std::size_t>(kind)];
}

void confirm_listing(Console& console, TabsyntState& state, InputKind kind) {
  if (wants_correction(console, state)) correct(console, state, kind, listing_entry(kind));
}

void screen_pause(Console& console) {
  menushell::wait_for_enter(console);
}

void new_sheet_pause(Console& console, TabsyntState& state) {
  menushell::new_sheet_pause(console, shell_texts(), state.shell);
}

// A listing on the printer as one printout, the new-sheet pauses where the listing has them;
// after the first failed write nothing more is sent, the error is reported and the listing goes
// back to the menu without its "OK" box.
bool print_listing(Console& console, TabsyntState& state, const PrintedListing& listing) {
  int error = 0;
  {
    platform::Printout printout(console.printer());
    auto pause = listing.sheet_pauses.begin();
    for (std::size_t n = 1; n <= listing.lines.size() && error == 0; ++n) {
      error = printout.write_line(listing.lines[n - 1]);
      while (pause != listing.sheet_pauses.end() && *pause < n) ++pause;
      if (error == 0 && pause != listing.sheet_pauses.end() && *pause == n)
        new_sheet_pause(console, state);
    }
    if (error == 0) error = printout.end();
  }
  if (error == 0) return true;
  menushell::report_printer_error(console, error);
  return false;
}

// Every listing starts on a cleared work window, so that nothing written before runs into it.
void start_listing(Console& console, int entry) {
  tk::set_colors(console, 15, 0);
  console.clear_window();
  show_status(console, entry);
}

void end_listing(Console& console) {
  console.clear_window();
  tk::set_colors(console, 15, 0);
  paged::hide_cursor(console);
  show_status(console, kMainStatus);
}

// --- LM and LU ----------------------------------------------------------------------------------

const TripleRow& triple_row(const SynthState& s, InputKind kind, int i) {
  return kind == InputKind::m ? s.m_rows[at(i)] : s.uv_rows[at(i)];
}
int triple_count(const SynthState& s, InputKind kind) {
  return kind == InputKind::m ? s.vertex_count : s.uv_count;
}

// The rows an input has typed, and the listing's line of its row i.
int typed_count(const SynthState& s, InputKind kind) {
  return kind == InputKind::matrix ? s.transition_count : triple_count(s, kind);
}
std::string typed_line(const SynthState& s, InputKind kind, int i) {
  return kind == InputKind::matrix ? pair_line(s.matrix_rows[at(i)])
                                   : triple_line(triple_row(s, kind, i));
}

// The row of the first line on a page: the matrix has its title above it.
int first_list_row(InputKind kind) {
  return kind == InputKind::matrix ? kFirstMatrixRow : kFirstListRow;
}

// A page of the listing of an input: the cleared window and, for the matrix, the title at (2, 3).
void listing_page(Console& console, InputKind kind) {
  tk::set_colors(console, 15, 0);
  console.clear_window();
  paged::show_cursor(console);
  if (kind != InputKind::matrix) return;
  write_at(console, 2, 3, kMatrixTitle);
  console.write_line();
}

// The typed rows of an input from (3, first_list_row) down to row 22 on the page already shown,
// each page asked about (and perhaps corrected), the next page on a cleared window.
void list_for_correction(Console& console, TabsyntState& state, InputKind kind) {
  int row = first_list_row(kind);
  tk::place_cursor(console, 0, 3, row);
  for (int i = 1;;) {
    console.write(typed_line(state.synth, kind, i));
    ++i;
    tk::place_cursor(console, 0, 3, ++row);
    if (i > typed_count(state.synth, kind)) {
      confirm_listing(console, state, kind);
      return;
    }
    if (row == kPageEndRow) {
      confirm_listing(console, state, kind);
      listing_page(console, kind);
      row = first_list_row(kind);
      tk::place_cursor(console, 0, 3, row);
    }
  }
}

void list_array_on_screen(Console& console, TabsyntState& state, InputKind kind) {
  listing_page(console, kind);
  list_for_correction(console, state, kind);
}

void print_array(Console& console, TabsyntState& state, InputKind kind) {
  print_listing(console, state, printed_array(state.synth, kind));
}

void list_array(Console& console, TabsyntState& state, InputKind kind) {
  start_listing(console, listing_entry(kind));
  switch (output_choice(console, state)) {
    case Output::screen:
      list_array_on_screen(console, state, kind);
      break;
    case Output::printer:
      print_array(console, state, kind);
      break;
    case Output::menu:
      break;
  }
  end_listing(console);
}

// --- LMP ----------------------------------------------------------------------------------------

// Corrections edit the typed rows, so only a listing of the typed rows takes them: after MP, and
// after RK, which leaves them as they were; not after RT, whose transitions replaced them.
bool matrix_is_editable(const SynthState& s) {
  return s.matrix_entered && s.matrix_is_typed;
}

// Returns true when the listing ends with its "OK" box.
bool list_matrix_on_screen(Console& console, TabsyntState& state) {
  listing_page(console, InputKind::matrix);
  if (matrix_is_editable(state.synth)) {
    list_for_correction(console, state, InputKind::matrix);
    return false;
  }
  for (int i = 1; i <= state.synth.pair_count; ++i) {
    console.write_line(pair_line(state.synth.pair_rows[at(i)]));
    if (i % kScreenPauseRows == 0) screen_pause(console);
  }
  return true;
}

bool print_matrix(Console& console, TabsyntState& state) {
  return print_listing(console, state, printed_matrix(state.synth));
}

// --- LT -----------------------------------------------------------------------------------------

void list_table_on_screen(Console& console, TabsyntState& state) {
  const SynthState& s = state.synth;
  paged::show_cursor(console);
  write_at(console, 2, 3, table_header_line(s.automaton_kind));
  console.write_line();
  console.write_line(table_columns_line(s.condition_count));
  for (int r = 1; r <= s.transition_count; ++r) {
    console.write_line(table_row_line(s.table_rows[at(r)], s.condition_count));
    if (r % kScreenPauseRows == 0) screen_pause(console);
  }
  console.write_line();
  screen_pause(console);
  console.write_line(kMarkingTitle);
  for (int k = 1; k <= s.mark_count; ++k) {
    console.write_line(pair_line(s.mark_rows[at(k)]));
    if (k % kScreenPauseRows == 0) screen_pause(console);
  }
}

bool print_table(Console& console, TabsyntState& state) {
  return print_listing(console, state, printed_table(state.synth));
}

// --- LK -----------------------------------------------------------------------------------------

std::string code_line_of(const SynthState& s, int i) {
  return code_line(i, s.state_code[at(i)], s.code_width);
}

// States that RK has not encoded since the last table or matrix have no codes to list.
bool codes_missing(const SynthState& s) {
  return s.state_count != 0 && !s.states_encoded;
}

void list_codes_on_screen(Console& console, const SynthState& s) {
  tk::set_colors(console, 15, 0);
  if (codes_missing(s)) {
    write_at(console, 5, 3, not_encoded_message());
    return;
  }
  if (s.state_count != 0) {
    console.clear_window();
    paged::show_cursor(console);
    write_at(console, 3, 3, kCodesTitle);
    console.write_line();
    for (int i = 1; i <= s.state_count; ++i) {
      console.write_line(code_line_of(s, i));
      if (i % kScreenPauseRows == 0) screen_pause(console);
    }
  }
  console.write_line();
  if (s.transition_count == 0) {
    // Below the codes, on the row the k line would take; on its own at (5, 3) without them.
    const int row = s.state_count != 0 ? console.cursor_page_row(0) + 1 : 3;
    write_at(console, 5, row, empty_matrix_message());
  } else {
    console.write_line(quality_line(encoding_quality(s)));
  }
  tk::set_colors(console, 15, 0);
}

// After the codes of a table without transitions the printer gets no k: the message stands on
// the screen instead.
bool print_codes(Console& console, TabsyntState& state) {
  const SynthState& s = state.synth;
  if (codes_missing(s)) {
    write_at(console, 5, 3, not_encoded_message());
    return true;
  }
  if (!print_listing(console, state, printed_codes(s))) return false;
  if (s.state_count != 0 && s.transition_count == 0)
    write_at(console, 5, 3, empty_matrix_message());
  return true;
}

// Runs a listing of the matrix, the table or the codes: the output choice, then the screen or
// the printer branch, the "OK" box where the branch asks for it, and the cleared window.
void run_result_listing(Console& console, TabsyntState& state, int entry,
                        const std::function<bool()>& on_screen,
                        const std::function<bool()>& on_printer) {
  start_listing(console, entry);
  bool ok_box = false;
  switch (output_choice(console, state)) {
    case Output::screen:
      ok_box = on_screen();
      break;
    case Output::printer:
      ok_box = on_printer();
      break;
    case Output::menu:
      break;
  }
  if (ok_box) {
    paged::hide_cursor(console);
    menushell::ok_box(console, state.shell);
  }
  end_listing(console);
}

}  // namespace

void list_m(Console& console, TabsyntState& state) {
  list_array(console, state, InputKind::m);
}

void list_uv(Console& console, TabsyntState& state) {
  list_array(console, state, InputKind::uv);
}

void list_matrix(Console& console, TabsyntState& state) {
  run_result_listing(
      console, state, kEntryLMP, [&] { return list_matrix_on_screen(console, state); },
      [&] { return print_matrix(console, state); });
}

void list_table(Console& console, TabsyntState& state) {
  run_result_listing(
      console, state, kEntryLT,
      [&] {
        list_table_on_screen(console, state);
        return true;
      },
      [&] { return print_table(console, state); });
}

void list_codes(Console& console, TabsyntState& state) {
  run_result_listing(
      console, state, kEntryLK,
      [&] {
        list_codes_on_screen(console, state.synth);
        return true;
      },
      [&] { return print_codes(console, state); });
}

PrintedListing printed_array(const SynthState& s, InputKind kind) {
  PrintedListing listing{{std::string(kind == InputKind::m ? kMTitle : kUvTitle)}, {}};
  for (int i = 1; i <= triple_count(s, kind); ++i) {
    listing.lines.push_back(triple_line(triple_row(s, kind, i)));
    if (i % kSheetLines == 0) listing.sheet_pauses.push_back(listing.lines.size());
  }
  return listing;
}

PrintedListing printed_matrix(const SynthState& s) {
  PrintedListing listing{{std::string(kMatrixTitle), ""}, {}};
  for (int i = 1; i <= s.pair_count; ++i) {
    listing.lines.push_back(pair_line(s.pair_rows[at(i)]));
    if (i % kSheetLines == 0) listing.sheet_pauses.push_back(listing.lines.size());
  }
  return listing;
}

// The sheet is counted from the table's three heading lines on, the blank line and the marking
// vector's heading (title and blank) not counted after the table's rows.
PrintedListing printed_table(const SynthState& s) {
  PrintedListing listing{
      {table_header_line(s.automaton_kind), "", table_columns_line(s.condition_count)}, {}};
  int counted = 3;
  const auto add_counted = [&](std::string line) {
    listing.lines.push_back(std::move(line));
    if (++counted % kSheetLines == 0) listing.sheet_pauses.push_back(listing.lines.size());
  };
  for (int r = 1; r <= s.transition_count; ++r)
    add_counted(table_row_line(s.table_rows[at(r)], s.condition_count));
  listing.lines.emplace_back("");
  if ((counted + 1) % kSheetLines == 0) listing.sheet_pauses.push_back(listing.lines.size());
  listing.lines.emplace_back(kMarkingTitle);
  listing.lines.emplace_back("");
  for (int k = 1; k <= s.mark_count; ++k) add_counted(pair_line(s.mark_rows[at(k)]));
  return listing;
}

// The new sheet comes before the code of every fiftieth state.
PrintedListing printed_codes(const SynthState& s) {
  PrintedListing listing{{std::string(kCodesTitle)}, {}};
  if (s.state_count == 0) return listing;
  for (int i = 1; i <= s.state_count; ++i) {
    if (i % kSheetLines == 0) listing.sheet_pauses.push_back(listing.lines.size());
    listing.lines.push_back(code_line_of(s, i));
  }
  listing.lines.emplace_back("");
  if (s.transition_count != 0) listing.lines.push_back(quality_line(encoding_quality(s)));
  return listing;
}

std::string two_digit(int value) {
  return (value >= 0 && value <= 9 ? "0" : "") + std::to_string(value);
}

std::string triple_line(const TripleRow& row) {
  return two_digit(row[1]) + " " + two_digit(row[2]) + "," + two_digit(row[3]) + " ";
}

std::string pair_line(const PairRow& row) {
  return two_digit(row[1]) + " " + two_digit(row[2]) + " ";
}

std::string table_header_line(AutomatonKind kind) {
  std::string_view name = "    ";
  if (kind == AutomatonKind::mealy) name = "МИЛИ"_cp866;
  if (kind == AutomatonKind::moore) name = "МУРА"_cp866;
  return std::string(kTableTitle) + std::string("=== Автомат : "_cp866) + std::string(name) +
         " ===";
}

std::string table_columns_line(int condition_count) {
  std::string line = std::string("ИС СП "_cp866);
  for (int l = 1; l <= condition_count; ++l) line += std::to_string(l) + " ";
  return line;
}

std::string table_row_line(const TableRow& row, int condition_count) {
  std::string line;
  for (int j = 1; j <= 2; ++j) line += row[at(j)] < 0 ? ". " : two_digit(row[at(j)]) + " ";
  for (int l = 1; l <= condition_count && l <= kMaxConditions; ++l) {
    const int v = row[at(l + 2)];
    line += v < 0 ? "." : std::to_string(v);
    line += l >= 10 ? "  " : " ";
  }
  return line;
}

std::string code_line(int state, int code, int width) {
  return state_name(state) + "= " + code_bits(code, width);
}

std::string quality_number(double k) {
  std::array<char, 64> number{};
  std::snprintf(number.data(), number.size(), "%10.7f", k);
  return number.data();
}

std::string quality_line(double k) {
  return "k = " + quality_number(k);
}

}  // namespace tabsynt
