#include "vu4emu/batch/batch.hpp"

#include <string>
#include <string_view>

#include "commandline/commandline.hpp"
#include "vu4emu/core/engine.hpp"
#include "vu4emu/screens/error_window.hpp"
#include "vu4emu/screens/result.hpp"
#include "vu4emu/screens/step.hpp"

namespace vu4emu {
namespace {

namespace cl = commandline;

inline constexpr std::string_view kUsage =
    R"(Usage: vu4emu                         the emulator's screens
       vu4emu --trace [--csv] [FILE]

Loads FILE (default mpr.vu4) as the editor does, validates it and runs it as "Лiчба" does.
Writes the next-address trace as the result screen lists it, then the registers as the step
screen shows them after the last row: РЛМК, РА/Л, ПС, /FL and the stack. --csv writes the
trace alone as comma-separated values (No,Address).

A validation or execution error: the error window's title and message with the row, exit
status 1.

  --cp866    CP866 bytes with CR LF instead of UTF-8
  --help     this text
  --version  the version

Exit status: 0 done, 1 the microprogram has an error, 2 a wrong command line or a file that
cannot be read. Nothing is written into the current folder.
)";

int run(const cl::Arguments& arguments, cl::Output& output) {
  if (!arguments.has("--trace")) return cl::usage_error("vu4emu", "give --trace");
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
  return cl::run_batch(argc, argv, {"vu4emu", kUsage, {{"--trace"}, {"--csv"}}, run});
}

}  // namespace vu4emu
