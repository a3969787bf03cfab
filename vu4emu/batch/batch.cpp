#include "vu4emu/batch/batch.hpp"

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
    R"(Usage: vu4emu                         the emulator's screens
       vu4emu --trace [--csv] [FILE]
       vu4emu --dot [FILE]
       vu4emu --svg [FILE]

Loads FILE (default mpr.vu4) as the editor does, validates it and runs it as "Лiчба" does.
Writes the next-address trace as the result screen lists it, then the registers as the step
screen shows them after the last row: РЛМК, РА/Л, ПС, /FL and the stack. --csv writes the
trace alone as comma-separated values (No,Address).

--dot writes instead the picture of the control flow as Graphviz DOT text: a node per row, an
edge for each branch its instruction can take, labelled with the test that takes it, and the
path of the run over it in red, labelled with the step numbers. --svg writes the same picture
as SVG, laid out by Graphviz's dot. Both are UTF-8 whatever --cp866 says.

A validation or execution error: the error window's title and message with the row, exit
status 1.

  --cp866    CP866 bytes with CR LF instead of UTF-8
  --help     this text
  --version  the version

Exit status: 0 done, 1 the microprogram has an error, 2 a wrong command line or a file that
cannot be read. Nothing is written into the current folder.
)";

int run(const cl::Arguments& arguments, cl::Output& output) {
  const bool picture = pictures::wants_picture(arguments);
  if (int{arguments.has("--trace")} + int{picture} != 1)
    return cl::usage_error("vu4emu", "give --trace, --dot or --svg");
  if (picture && arguments.has("--csv"))
    return cl::usage_error("vu4emu", "--csv goes with --trace");
  if (arguments.files.size() > 1) return cl::usage_error("vu4emu", "one file at a time");
  const std::string file =
      arguments.files.empty() ? std::string(kTableFileName) : arguments.files.front();
  if (const auto error = cl::unreadable_file(file)) return cl::usage_error("vu4emu", *error);

  SequencerTable table;
  clear_table(table);
  if (!load_table(table, file)) return cl::usage_error("vu4emu", "cannot read " + file);
  NextAddressTrace trace;
  const RunResult result = run_sequencer(table, trace);
  if (result.error != SequencerError::none) {
    output.line(cl::trimmed(error_title(result.error)));
    output.line(error_line(result.error, result.row));
    return cl::kRefused;
  }
  if (picture) {
    const int count = validate_table(table).count;
    return pictures::write_picture(
        "vu4emu", arguments,
        control_flow_dot(table, count, run_path(table, count, trace, result.filled),
                         result.filled < kStepLimit));
  }
  const bool csv = arguments.has("--csv");
  if (csv) output.line("No,Address");
  for (int i = 1; i <= result.filled && i <= kStepLimit; ++i)
    output.line(csv ? std::to_string(i) + "," + trace.entry(i)
                    : trace_entry_text(i, trace.entry(i)));
  if (!csv) output.lines(register_lines(result.state));
  return cl::kDone;
}

}  // namespace

int run_batch(int argc, const char* const* argv) {
  return cl::run_batch(argc, argv,
                       {"vu4emu",
                        kUsage,
                        {{"--trace"}, {"--csv"}, pictures::kDotOption, pictures::kSvgOption},
                        run});
}

}  // namespace vu4emu
