// "mpr.vs1" as anything may have left it: loaded, checked by error control and, when it passes,
// run to the end, and run step by step on the run screen (one Enter a row), which must end in
// the same state. Every row is also executed on its own, since the engine must take any row.
#include <cstdint>
#include <string_view>

#include "proof/fuzzing/expect.hpp"
#include "platform/headless.hpp"
#include "vs1emu/core/engine.hpp"
#include "vs1emu/core/error_control.hpp"
#include "vs1emu/core/microprogram.hpp"
#include "vs1emu/screens/processing.hpp"
#include "vs1emu/screens/state.hpp"

namespace {

using fuzz::expect;

// Ties the stored length, the state, the failed row and the lock together after a check. It needs
// the program that was checked, since check_microprogram also sets its check_pending.
void expect_sound_check(const vs1emu::Microprogram& program, const vs1emu::CheckResult& result) {
  expect(program.program_length == vs1emu::count_used_rows(program.table),
         "program_length counts the used rows");
  expect(program.program_length >= 0 && program.program_length <= vs1emu::kRowCount,
         "program_length within the table");
  expect(result.state >= 0 && result.state < static_cast<int>(vs1emu::kCheckMessages.size()),
         "a known state");
  // States from 2 up name a 1-based row among the used ones: with program_length 5 the row is 1 to
  // 5. An empty table therefore cannot end in such a state, as no row lies between 1 and 0.
  if (result.state >= 2)
    expect(result.row >= 1 && result.row <= program.program_length, "the failed row is checked");
  else
    expect(result.row == 0, "no row without an error");
  // Holds one way only: length 0 demands kNoMicroprogram, while a longer table is not barred from
  // it here.
  expect(program.program_length > 0 || result.state == vs1emu::kNoMicroprogram,
         "an empty table is no microprogram");
  expect(program.check_pending == (result.state != vs1emu::kNoErrors),
         "processing unlocked exactly when no error was found");
  expect(!vs1emu::check_result_text(result).empty(), "a message to show");
}

void expect_sound_machine(const vs1emu::MachineState& machine) {
  expect(machine.y_text.size() == 6, "Y shows six characters");
  // The flags are characters, so a numeric 0 or 1 would fail.
  for (char flag : {machine.CO, machine.OVR, machine.F15, machine.Z, machine.SQ15, machine.SQ0,
                    machine.SB15, machine.SB0})
    expect(flag == '0' || flag == '1', "flags and pins are 0 or 1");
}

// The step run on its screen, an Enter after every row; the machine it leaves.
vs1emu::MachineState step_run(const vs1emu::Microprogram& program) {
  // The run works on its own state, so the caller's program and machine stay untouched. Its
  // machine is newly made, like the one the caller gives run_microprogram, and so the two end
  // states can be compared.
  vs1emu::Vs1State state;
  state.program = program;
  platform::Headless frontend;
  // Three used rows get three Enters; a run that asks for a fourth key shows up as script_ended.
  for (int n = 0; n < program.program_length; ++n) frontend.type("<Enter>");
  platform::Console console(frontend);
  console.set_text_mode();
  const platform::Screen before = platform::snapshot(console);
  const platform::RunResult result = frontend.run(
      console, [&](platform::Console& c) { run_screen(c, state, vs1emu::RunMode::step); });
  expect(!result.script_ended && !result.exit_code, "one Enter a row ends the step run");
  expect(platform::snapshot(console).cells == before.cells, "the run screen gives the screen back");
  return state.machine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Made once per process; each input writes the same file name in it anew.
  static const platform::ScratchDirectory directory;
  directory.write(std::string(vs1emu::kMicroprogramFileName),
                  std::string_view(reinterpret_cast<const char*>(data), size));

  vs1emu::Microprogram program;
  vs1emu::clear_microprogram(program);
  expect(vs1emu::load_microprogram(program), "a regular file loads");
  expect(program.check_pending && program.result_pending, "a loaded table is locked");
  // Only the upper bound is checked, because a short file can leave a field narrower than its
  // width.
  for (int n = 1; n <= vs1emu::kRowCount; ++n)
    for (const vs1emu::FieldInfo& f : vs1emu::kFields)
      expect(vs1emu::field_text(program.table.row(n), f.field).size() <=
                 static_cast<std::size_t>(f.width),
             "no field longer than its width");

  const vs1emu::CheckResult result = vs1emu::check_microprogram(program);
  expect_sound_check(program, result);

  vs1emu::MachineState machine;
  if (result.state == vs1emu::kNoErrors) {
    vs1emu::run_microprogram(machine, program);
    expect_sound_machine(machine);
    expect(step_run(program) == machine, "a step run ends where the result run ends");
  }
  // Reached whether or not the check passed. The reset comes once, so each row starts from the
  // machine its predecessor left, and rows past program_length are executed too.
  vs1emu::reset_machine(machine);
  for (int n = 1; n <= vs1emu::kRowCount; ++n) {
    vs1emu::execute_microinstruction(machine, program.table, n);
    expect_sound_machine(machine);
  }
  return 0;
}
