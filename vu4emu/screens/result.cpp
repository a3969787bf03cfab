/*
 * Runs the microprogram and lists the next addresses it went through. The run fills the trace in
 * the shared state; a fault then goes to the error window, otherwise the entries are laid out in
 * column blocks over a saved copy of the screen, which is put back on leaving. The trace stays in
 * the state afterwards, where the picture of the control flow reads it too.
 */
#include "vu4emu/screens/result.hpp"

#include <string>
#include <string_view>

#include "platform/cp866.hpp"
#include "toolkit/windows.hpp"
#include "vu4emu/core/engine.hpp"
#include "vu4emu/screens/error_window.hpp"
#include "vu4emu/screens/screen_parts.hpp"

namespace vu4emu {
namespace {

using platform::operator""_cp866;

constexpr std::string_view kTitle = "РЕЗУЛЬТАТ ВИКОНАННЯ МIКРОПРОГРАМИ"_cp866;
constexpr int kTitleColumn = 24;
constexpr std::string_view kKeys = "Для виходу в меню - <Esc>"_cp866;

constexpr int kBlockRows = 22;   // entries of one column block, on rows 4-25
constexpr int kBlockWidth = 10;  // columns from one block to the next
constexpr int kFirstEntryRow = 4;

}  // namespace

// Entry 7 gets two leading blanks. The size test keeps the unsigned subtraction from wrapping
// round for numbers longer than three digits.
std::string trace_entry_text(int i, const std::string& address) {
  std::string number = std::to_string(i);
  return std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') + number + ":" + address;
}

void run_to_end(platform::Console& console, Vu4State& state) {
  const RunResult result = run_sequencer(state.table, state.trace);
  if (result.error != SequencerError::none) {
    show_error(console, result.error, result.row);
    return;
  }
  show_result(console, state, result.filled);
}

void show_result(platform::Console& console, Vu4State& state, int filled) {
  state.save = toolkit::save_screen(console);
  console.clear_window();
  draw_heading(console, kTitleColumn, kTitle, 1, kKeys);
  for (int i = 1; i <= filled && i <= kStepLimit; ++i) {
    // Entries run down a block, then on to the next: entry 22 is at column 1, row 25, and entry 23
    // at column 11, row 4.
    const int block = (i - 1) / kBlockRows;
    write_at(console, kBlockWidth * block + 1, kFirstEntryRow + (i - 1) % kBlockRows,
             trace_entry_text(i, state.trace.entry(i)));
  }
  for (;;) {
    const platform::Byte code = console.read_key();
    if (code == platform::key::kEsc || code == platform::key::kF10) break;
  }
  console.clear_window();
  toolkit::restore_screen(console, state.save);
}

}  // namespace vu4emu
