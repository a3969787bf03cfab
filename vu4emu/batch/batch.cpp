/*
 * Runs a microprogram file from the command line without the emulator's screens. run_batch hands
 * the option table and the callback run to the shared command-line code. run checks the options,
 * loads the table and executes it, and any error ends there with a message. After a good run it
 * writes either the trace, with the registers unless --csv is given, or a picture of the control
 * flow.
 */
#include "vu4emu/batch/batch.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "commandline/commandline.hpp"
#include "pictures/picture_option.hpp"
#include "vu4emu/core/engine.hpp"
#include "vu4emu/core/pictures.hpp"
#include "vu4emu/screens/error_window.hpp"
#include "vu4emu/screens/result.hpp"
#include "vu4emu/screens/step.hpp"

namespace vu4emu {
namespace {

namespace cl = commandline;

inline constexpr std::string_view kUsage =
    R"(Usage: vu4emu                          the emulator's screens
       vu4emu --trace [--csv] [--cp866] [FILE]
       vu4emu --dot | --svg [--cp866] [FILE]
       vu4emu -h | --help | --version

Loads FILE (default mpr.vu4) as the editor does, validates it and runs it as
"Лiчба" does. Writes the next-address trace as the result screen lists it, then
the registers as the step screen shows them after the last row: РЛМК, РА/Л, ПС,
/FL and the stack. A validation or execution error: the error window's title and
message, exit status 1.

--dot writes instead the picture of the control flow: a node per row, an edge
for each branch its instruction can take, labelled with the test that takes it,
and the path of the run over it in red, labelled with the step numbers. --svg
writes the same picture as SVG.
)";

// The field a typing error is found in; nothing for the errors of a run and an empty table.
std::optional<Field> field_of(SequencerError error) {
  switch (error) {
    case SequencerError::numbering:
      return Field::N;
    case SequencerError::unknown_inst:
    case SequencerError::mnem_inst_mismatch:
      return Field::Inst;
    case SequencerError::unknown_mnem:
      return Field::Mnem;
    case SequencerError::bad_adr:
      return Field::Adr;
    case SequencerError::bad_p:
      return Field::P;
    case SequencerError::bad_x:
      return Field::X;
    case SequencerError::bad_cce:
      return Field::CCE;
    case SequencerError::bad_com:
      return Field::COM;
    case SequencerError::bad_rld:
      return Field::RLD;
    case SequencerError::bad_ci:
      return Field::CI;
    case SequencerError::bad_m:
      return Field::M;
    case SequencerError::bad_v:
      return Field::V;
    case SequencerError::bad_lc:
      return Field::LC;
    case SequencerError::bad_oe:
      return Field::OE;
    default:
      return std::nullopt;
  }
}

// The line of the file that holds the field of the error in the row: each row is a record of
// one line a field, in the file's order. 0 when the error is in no field.
int file_line(SequencerError error, int row) {
  const std::optional<Field> field = field_of(error);
  if (!field || row < 1) return 0;
  // A field returned by field_of has to be in kFileOrder; if it were not, the search would give
  // end() and a line beyond the fields of this row.
  const auto* at = std::find(kFileOrder.begin(), kFileOrder.end(), *field);
  return (row - 1) * kFieldCount + static_cast<int>(at - kFileOrder.begin()) + 1;
}

int run(const cl::Arguments& arguments, cl::Output& output) {
  const cl::ModeChoice mode =
      cl::chosen_mode(arguments, {"--trace", pictures::kDotOption.name, pictures::kSvgOption.name});
  if (!mode.error.empty()) return cl::usage_error("vu4emu", mode.error);
  if (const auto misplaced = cl::misplaced_option(arguments, "--csv", {"--trace"}))
    return cl::usage_error("vu4emu", *misplaced);
  std::string file;
  std::optional<platform::TextFile> input =
      cl::open_file_or_default("vu4emu", arguments, kTableFileName, kFileBudget, file);
  if (!input) return cl::kUsageError;

  SequencerTable table;
  // Cleared before loading, so that what the file does not set has a defined state.
  clear_table(table);
  load_table(table, *input);
  NextAddressTrace trace;
  const RunResult result = run_sequencer(table, trace);
  // Nothing has been written to output yet, so a bad microprogram gives no partial trace. The
  // title is trimmed because the message puts it on one line with the error text.
  if (result.error != SequencerError::none)
    return cl::refuse("vu4emu", file, file_line(result.error, result.row),
                      std::string(cl::trimmed(error_title(result.error))) + ": " +
                          error_line(result.error, result.row));
  if (!arguments.has("--trace")) {
    // The run has already succeeded, so this call only serves to get the number of rows to draw.
    const int count = validate_table(table).count;
    return pictures::write_picture(
        "vu4emu", arguments,
        control_flow_dot(table, count, run_path(table, count, trace, result.filled),
                         result.filled < kStepLimit));
  }
  const bool csv = arguments.has("--csv");
  if (csv) output.line("No,Address");
  // Entries count from 1. The second bound keeps the index within kStepLimit even if filled is
  // larger.
  for (int i = 1; i <= result.filled && i <= kStepLimit; ++i)
    output.line(csv ? std::to_string(i) + "," + trace.entry(i)
                    : trace_entry_text(i, trace.entry(i)));
  if (!csv) output.lines(register_lines(result.state));
  return cl::kDone;
}

}  // namespace

// The option names must match those run looks up, and the list should agree with kUsage, which
// describes the same options.
int run_batch(int argc, const char* const* argv) {
  return cl::run_batch(
      argc, argv,
      {"vu4emu",
       kUsage,
       {{"--trace", false, "", "the next-address trace and the registers after the run"},
        {"--csv", false, "", "the trace alone as comma-separated values (No,Address)"},
        pictures::kDotOption,
        pictures::kSvgOption},
       run,
       "the microprogram has an error"});
}

}  // namespace vu4emu
