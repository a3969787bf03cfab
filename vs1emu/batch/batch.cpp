/*
 * Turns one command line into text on an output: it picks a mode, loads a microprogram, checks it
 * and prints either a protocol or a table of machine states. run_batch hands the option table and
 * the callback run to the shared command-line code. Both modes pass the same error check before a
 * row is executed. The protocol needs a finished run and the registration texts in one Vs1State,
 * while the state table steps a machine of its own row by row.
 */
#include "vs1emu/batch/batch.hpp"

#include <array>
#include <string_view>

#include "commandline/commandline.hpp"
#include "platform/cp866.hpp"
#include "vs1emu/core/error_control.hpp"
#include "vs1emu/screens/printing.hpp"

namespace vs1emu {
namespace {

namespace cl = commandline;

inline constexpr std::string_view kUsage =
    R"(Usage: vs1emu                          the emulator's screens
       vs1emu --protocol [--surname=S] [--group=G] [--cp866] [FILE]
       vs1emu --states [--csv] [--cp866] [FILE]
       vs1emu -h | --help | --version

Loads FILE (default mpr.vs1) as the editor's F3 does and runs error control. A
microprogram with an error: its message, exit status 1. Otherwise the
microprogram runs and --protocol writes the protocol as the printer gets it
(surname and group in its first line); --states writes the state after every row
instead.
)";

inline constexpr std::size_t kSurnameLength = 20;
inline constexpr std::size_t kGroupLength = 5;

// The first n characters of a UTF-8 argument, as CP866 (as the registration keeps them).
std::string registration_text(const std::optional<std::string>& argument, std::size_t n) {
  // Conversion comes before the cut: CP866 has one byte per character, so substr counts letters,
  // whereas cutting UTF-8 could split a Cyrillic letter in two. A missing option gives an empty
  // text.
  return platform::utf8_to_cp866(argument.value_or("")).substr(0, n);
}

// The columns of the states: row, R0-R15, Q, Y, then the flags; each cell right-aligned in its
// width, or comma-separated values.
inline constexpr std::array<std::string_view, 8> kFlagNames = {"CO",   "OVR", "F15",  "Z",
                                                               "SQ15", "SQ0", "SB15", "SB0"};
// Index of the first flag cell: the row number is cell 0, R0-R15 are 1-16, Q is 17 and Y 18, so
// the flags start at 19.
inline constexpr std::size_t kFlagColumn = 1 + kRegisterCount + 2;

std::string joined(const std::vector<std::string>& cells, bool csv) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (csv) {
      // Cells are not quoted, so none may contain a comma.
      line += (i == 0 ? "" : ",") + cells[i];
      continue;
    }
    const std::size_t width = i == 0 ? 2 : i < kFlagColumn ? 6 : 4;
    if (i != 0) line += ' ';
    // The comparison guards an unsigned subtraction that would wrap for a cell wider than its
    // column; such a cell is written whole and pushes the rest of the line right.
    line += std::string(width > cells[i].size() ? width - cells[i].size() : 0, ' ') + cells[i];
  }
  return line;
}

std::vector<std::string> heading_cells() {
  std::vector<std::string> cells{"No"};
  for (int r = 0; r < kRegisterCount; ++r) cells.push_back("R" + std::to_string(r));
  cells.insert(cells.end(), {"Q", "Y"});
  cells.insert(cells.end(), kFlagNames.begin(), kFlagNames.end());
  return cells;
}

// The order of cells must match heading_cells, and the flags that of kFlagNames, since only
// position ties a value to its heading.
std::vector<std::string> state_cells(int row, const MachineState& m) {
  std::vector<std::string> cells{std::to_string(row)};
  for (const std::int16_t r : m.R) cells.push_back(word_to_octal(r));
  cells.insert(cells.end(), {word_to_octal(m.Q), m.y_text});
  for (const char flag : {m.CO, m.OVR, m.F15, m.Z, m.SQ15, m.SQ0, m.SB15, m.SB0})
    cells.emplace_back(1, flag);
  return cells;
}

// Command-line mistakes are reported before the file is opened, so a wrong option wins over an
// unreadable file.
int run(const cl::Arguments& arguments, cl::Output& output) {
  const cl::ModeChoice mode = cl::chosen_mode(arguments, {"--protocol", "--states"});
  if (!mode.error.empty()) return cl::usage_error("vs1emu", mode.error);
  if (const auto error = cl::misplaced_option(arguments, "--csv", {"--states"}))
    return cl::usage_error("vs1emu", *error);
  std::string file;
  std::optional<platform::TextFile> input =
      cl::open_file_or_default("vs1emu", arguments, kMicroprogramFileName, kFileBudget, file);
  if (!input) return cl::kUsageError;

  Vs1State state;
  clear_microprogram(state.program);
  load_microprogram(state.program, *input);
  if (const CheckResult check = check_microprogram(state.program); check.state != kNoErrors)
    return cl::refuse("vs1emu", file, 0, cl::trimmed(check_result_text(check)));
  if (mode.mode == "--states") {
    output.lines(state_lines(state.program, arguments.has("--csv")));
    return cl::kDone;
  }
  run_microprogram(state.machine, state.program);
  state.user = {registration_text(arguments.value("--surname"), kSurnameLength),
                registration_text(arguments.value("--group"), kGroupLength)};
  output.lines(protocol_lines(state));
  return cl::kDone;
}

}  // namespace

std::vector<std::string> state_lines(const Microprogram& program, bool csv) {
  std::vector<std::string> lines{joined(heading_cells(), csv)};
  MachineState machine;
  reset_machine(machine);
  // Both limits hold, so a length of 0 gives the heading alone. The machine is reset only once,
  // before the loop: each line shows what all rows so far have left behind.
  for (int row = 1; row <= program.program_length && row <= kRowCount; ++row) {
    execute_microinstruction(machine, program.table, row);
    lines.push_back(joined(state_cells(row, machine), csv));
  }
  return lines;
}

// An option added to this table also needs its line in kUsage and its handling in run.
int run_batch(int argc, const char* const* argv) {
  return cl::run_batch(
      argc, argv,
      {"vs1emu",
       kUsage,
       {{"--protocol", false, "", "the protocol of the run, as the printer gets it"},
        {"--states", false, "", "the state after every row, one row a line"},
        {"--csv", false, "", "with --states: comma-separated values"},
        {"--surname", true, "S", "the surname in the protocol (at most 20 letters)"},
        {"--group", true, "G", "the group in the protocol (at most 5 letters)"}},
       run,
       "the microprogram has an error"});
}

}  // namespace vs1emu
