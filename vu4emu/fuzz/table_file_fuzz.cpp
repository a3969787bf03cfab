// "mpr.vu4" as anything may have left it: loaded, validated and, when it passes, run to the end
// and shown, then stepped a few rows on the step screen, which must show the next addresses of
// the run. Every row is also executed on its own, since the engine must take any row the file
// can hold.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "proof/fuzzing/expect.hpp"
#include "platform/headless.hpp"
#include "vu4emu/core/engine.hpp"
#include "vu4emu/core/table.hpp"
#include "vu4emu/core/validation.hpp"
#include "vu4emu/screens/result.hpp"
#include "vu4emu/screens/state.hpp"
#include "vu4emu/screens/step.hpp"

namespace {

using fuzz::expect;

// Rows the step screen is taken through before Esc.
constexpr int kSteps = 12;

bool is_address(const std::string& text) {
  return text.size() == 4;
}

void expect_sound_state(const vu4emu::SequencerState& s) {
  expect(is_address(s.upc) && is_address(s.r) && is_address(s.y), "addresses keep four places");
  expect(s.sp >= 0 && s.sp <= vu4emu::kStackDepth, "the stack pointer within the stack");
  expect(s.fl == (s.sp == vu4emu::kStackDepth ? 0 : 1), "/FL is 0 exactly on a full stack");
  expect(s.alfa == 0 || s.alfa == 1, "alfa is 0 or 1");
}

void expect_sound_validation(const vu4emu::Validation& v) {
  expect(v.count >= 0 && v.count <= vu4emu::kRowCount, "the microprogram within the table");
  if (v.error == vu4emu::SequencerError::none)
    expect(v.row == 0 && v.count >= 1, "a passing table has rows and no faulty row");
  else
    expect(v.row >= 1 && v.row <= vu4emu::kRowCount, "a fault names a row of the table");
}

// A mode of the menu: it must end with the keys given and leave the whole screen as the window.
// Gives the screens at its key waits.
std::vector<platform::Screen> expect_mode_ends(vu4emu::Vu4State& state, std::string_view keys,
                                               void (*mode)(platform::Console&,
                                                            vu4emu::Vu4State&)) {
  platform::Headless frontend(keys);
  platform::Console console(frontend);
  console.set_text_mode();
  const platform::RunResult result =
      frontend.run(console, [&](platform::Console& c) { mode(c, state); });
  expect(!result.exit_code.has_value(), "a mode never ends the program");
  expect(!result.script_ended, "the mode ends with Esc");
  expect(console.window() ==
             platform::TextWindow{1, 1, platform::kScreenColumns, platform::kScreenRows},
         "the whole screen is the window again");
  return frontend.screens_at_key_waits();
}

// The next address the step screen shows after a step ("Наступна адреса: " on row 11).
std::string stepped_address(const platform::Screen& s) {
  return s.text(42, 11, 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const platform::ScratchDirectory directory;
  directory.write(std::string(vu4emu::kTableFileName),
                  std::string_view(reinterpret_cast<const char*>(data), size));

  vu4emu::Vu4State state;
  expect(vu4emu::load_table(state.table), "a regular file loads");
  for (int n = 1; n <= vu4emu::kRowCount; ++n)
    for (const vu4emu::FieldInfo& f : vu4emu::kFields)
      expect(vu4emu::field_text(state.table.row(n), f.field).size() ==
                 static_cast<std::size_t>(f.width),
             "every field keeps its width");

  const vu4emu::Validation v = vu4emu::validate_table(state.table);
  expect_sound_validation(v);
  vu4emu::NextAddressTrace trace;
  const vu4emu::RunResult run = vu4emu::run_sequencer(state.table, trace);
  expect(run.filled >= 0 && run.filled <= vu4emu::kStepLimit, "a run stops after 176 rows");
  if (v.error == vu4emu::SequencerError::none) {
    expect(run.filled >= 1, "a valid table runs row 1");
    expect_sound_state(run.state);
    for (int k = 1; k <= run.filled; ++k) expect(is_address(trace.entry(k)), "a traced address");
  } else {
    expect(run.error == v.error && run.row == v.row && run.filled == 0,
           "a table that fails validation is not run");
  }

  // The menu's Run (Esc on the trace or Enter on the error window) and Step (a few Enters).
  expect_mode_ends(state, "<Esc><Enter>", vu4emu::run_to_end);
  std::string steps;
  for (int k = 0; k < kSteps; ++k) steps += "<Enter>";
  const std::vector<platform::Screen> waits =
      expect_mode_ends(state, steps + "<Esc><Esc><Enter>", vu4emu::step_microprogram);
  if (v.error == vu4emu::SequencerError::none) {
    // The steps agree with the run up to its end, or to the row whose error it reported.
    const int agreed = run.error == vu4emu::SequencerError::none ? run.filled : run.filled - 1;
    for (int k = 1; k <= agreed && k <= kSteps; ++k)
      expect(stepped_address(waits[static_cast<std::size_t>(k - 1)]) == trace.entry(k),
             "step k shows the next address of the run's k-th row");
  }

  vu4emu::SequencerState alone;
  for (int n = 1; n <= vu4emu::kRowCount; ++n) {
    vu4emu::execute_row(state.table.row(n), alone);
    expect_sound_state(alone);
  }
  return 0;
}
