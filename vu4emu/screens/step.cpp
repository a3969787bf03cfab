/*
 * Single-steps the microprogram held in the state's table and shows the sequencer after each row.
 * A table that passes validation gets the screen saved and a heading drawn, and from then on
 * output is confined to the area below that heading. Each pass of the loop executes one row on a
 * register state that lives for the whole session, prints it, waits for a key and looks up the row
 * whose address the sequencer produced. Every way out of the loop returns to one place, which
 * lifts the window and puts the saved screen back.
 */
#include "vu4emu/screens/step.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.hpp"
#include "toolkit/windows.hpp"
#include "vu4emu/core/engine.hpp"
#include "vu4emu/screens/error_window.hpp"
#include "vu4emu/screens/screen_parts.hpp"

namespace vu4emu {
namespace {

using platform::operator""_cp866;

constexpr std::string_view kTitle = "ПОКРОКОВЕ ВИКОНННЯ МIКРОПРОГРАМИ"_cp866;
constexpr int kTitleColumn = 21;
constexpr std::string_view kKeys =
    "Для виходу в меню - <Esc>, для слiдуючого кроку - <Enter>"_cp866;
constexpr int kKeysColumn = 6;

// Everything below stands in the window of screen rows 5-25.
constexpr platform::TextWindow kStateArea{1, 5, platform::kScreenColumns, platform::kScreenRows};

constexpr std::string_view kStep = "Крок - "_cp866;
constexpr std::string_view kRowHeading = "Рядок текучоi мiкрокоманди:"_cp866;
constexpr std::string_view kNextAddress = "Наступна адреса: "_cp866;
constexpr std::string_view kCounter = "Регiстр лiчильника мiкрокоманд РЛМК: "_cp866;
constexpr std::string_view kRegister = "Регiстр адреси/лiчильника РА/Л: "_cp866;
constexpr std::string_view kAlfa = "Ознака виконання умови, alfa: "_cp866;
constexpr std::string_view kPointer = "Покажчик стеку ПС: "_cp866;
constexpr std::string_view kFull = "Сигнал /FL: "_cp866;
constexpr std::string_view kStack = "Стек:"_cp866;
constexpr std::size_t kStackIndent = 7;
constexpr std::string_view kNoRow =
    "Звернення до адреси яка не мiстить в собi мiкрокоманду !!!"_cp866;
// Row 20 is the first one free below the stack, whose five entries take rows 15-19.
constexpr int kNoRowColumn = 15, kNoRowRow = 20;

// 'x' for the instructions without a condition test, else alfa.
char alfa_shown(const SequencerRow& row, const SequencerState& s) {
  // An Inst that does not read as a two-digit number falls through to the alfa digit.
  const std::optional<int> code = two_digit_number(row.Inst);
  if (code && !tests_condition(*code)) return 'x';
  return s.alfa == 1 ? '1' : '0';
}

// The state after step number step, written over the last one.
void show_state(platform::Console& console, const SequencerRow& row, const SequencerState& s,
                int step) {
  // Nothing is cleared between steps, so each text has to cover the one it replaces; the step
  // number only grows, so it does.
  write_at(console, 32, 1, std::string(kStep) + std::to_string(step));
  write_at(console, 23, 3, kRowHeading);
  write_at(console, kRowLineColumn, 5, row_line(row));
  write_at(console, 25, 7, std::string(kNextAddress) + s.y);
  const std::vector<std::string> lines = register_lines(s);
  write_at(console, 1, 9, lines[0]);
  write_at(console, 1, 10, lines[1]);
  write_at(console, 1, 11, std::string(kAlfa) + alfa_shown(row, s));
  // Index 2 goes to row 12, leaving row 11 to alfa; a line added to register_lines shifts
  // everything after it.
  for (std::size_t i = 2; i < lines.size(); ++i)
    write_at(console, 1, 10 + static_cast<int>(i), lines[i]);
}

// Enter (true) or Esc (false); other keys are ignored.
bool wait_for_enter(platform::Console& console) {
  for (;;) {
    const platform::KeyCode k = console.read_key_code();
    if (k.ch == platform::key::kEnter) return true;
    if (k.ch == platform::key::kEsc) return false;
  }
}

// Runs the steps on the prepared screen; returns when the screen is to be put back.
void run_steps(platform::Console& console, const SequencerTable& table, int count) {
  SequencerState s;
  int row = 1;
  // There is no step limit: a microprogram that jumps back on itself runs until Esc.
  for (int step = 1;; ++step) {
    execute_row(table.row(row), s);
    // Checked before show_state, so the registers of a failed step are not displayed.
    if (s.error != SequencerError::none) {
      console.clear_window();
      show_error(console, s.error, row);
      return;
    }
    show_state(console, table.row(row), s, step);
    if (!wait_for_enter(console)) return;
    const std::optional<int> next = find_row(table, s.y, count);
    if (!next) {
      write_at(console, kNoRowColumn, kNoRowRow, kNoRow);
      // Any key will do; without this wait the caller would restore the screen over the message at
      // once.
      console.read_key_code();
      return;
    }
    row = *next;
  }
}

}  // namespace

std::vector<std::string> register_lines(const SequencerState& s) {
  std::vector<std::string> lines{std::string(kCounter) + s.upc, std::string(kRegister) + s.r,
                                 std::string(kPointer) + std::to_string(s.sp),
                                 std::string(kFull) + std::to_string(s.fl), std::string(kStack)};
  // Stack entries count from 1, so element 0 is not listed.
  for (int i = 1; i <= kStackDepth; ++i)
    lines.push_back(std::string(kStackIndent, ' ') + std::to_string(i) + "-" +
                    s.stack[static_cast<std::size_t>(i)]);
  return lines;
}

void step_microprogram(platform::Console& console, Vu4State& state) {
  // Validation comes before the save, so a refused table leaves state.save untouched.
  const Validation v = validate_table(state.table);
  if (v.error != SequencerError::none) {
    show_error(console, v.error, v.row);
    return;
  }
  state.save = toolkit::save_screen(console);
  console.clear_window();
  draw_heading(console, kTitleColumn, kTitle, kKeysColumn, kKeys);
  // Set only after the heading is drawn, so that clear_window in run_steps leaves the heading
  // standing.
  console.set_window(kStateArea);
  run_steps(console, state.table, v.count);
  toolkit::reset_window(console);
  toolkit::restore_screen(console, state.save);
}

}  // namespace vu4emu
