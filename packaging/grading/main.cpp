/*
 * Turns the command line into ClassOptions, has grade_class do the grading and writes the report.
 * main creates the SignalWatch before anything else looks at the arguments, and run passes its
 * descriptor on so that a signal can interrupt the grading. After the grading, signals are dealt
 * with first, then errors, and only then is a report written.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "commandline/commandline.hpp"
#include "packaging/grading/grading.hpp"

namespace {

namespace fs = std::filesystem;
namespace cl = commandline;

inline constexpr std::string_view kName = "lab-grade";
inline constexpr std::string_view kUsage =
    R"(Usage: lab-grade [--csv] [--programs LIST] [--tasks DIR] [--bin DIR]
                 [--timeout S] CLASS

Grades every student of CLASS, a folder with a subfolder per student, for the
programs of LIST (default vs1emu,vu4emu,tabsynt,partimop,skival). vs1emu and
vu4emu: the student's mpr.vs1 / mpr.vu4 must pass the batch mode. tabsynt,
partimop and skival: the printout of the teacher's task (in tasks/, see
lab-grade(1)) must stand in the student's lpt1.prn. Writes a table of student,
program, result (ok, wrong, refused, missing) and detail, then a summary line.

  --csv            the grades as CSV (the summary goes to standard error)
  --programs LIST  the programs to grade, separated by commas
  --tasks DIR      the teacher's task files (default CLASS/tasks)
  --bin DIR        where the programs are (default the folder of lab-grade)
  --timeout S      seconds a program may run before it is killed (default 10)
  -h, --help       this text
  --version        the version

Exit status: 0 the class was graded (whatever the grades), 2 a wrong command
line, a class folder or task that cannot be used, or an output that cannot be
written. Names in the messages and the grades show their control characters
escaped (\n, \t, \r, \xHH; \\ for a backslash).
)";

// The folder this program was started from.
fs::path own_folder() {
  // On Linux this link leads to the running executable, whatever argv[0] says. If it cannot be
  // read, the programs are looked for in the current folder.
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path(".") : self.parent_path();
}

// Keeps the order of the list and drops repeats: "skival,vs1emu,skival" gives skival, vs1emu. An
// empty name is not in kPrograms, so an empty list or a trailing comma gives nothing, like an
// unknown name.
std::optional<std::vector<std::string>> program_list(const std::string& list) {
  std::vector<std::string> programs;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    // After the last comma, comma is npos and the length is far larger than the list, so substr
    // takes the rest.
    const std::string name = list.substr(start, comma - start);
    if (std::find(grading::kPrograms.begin(), grading::kPrograms.end(), name) ==
        grading::kPrograms.end())
      return std::nullopt;
    if (std::find(programs.begin(), programs.end(), name) == programs.end())
      programs.push_back(name);
    if (comma == std::string::npos) return programs;
    start = comma + 1;
  }
}

// The limit of four digits keeps stoi from overflowing, and the digit test keeps it from throwing.
// "0010" gives 10; "0", "3601" and "+5" give nothing.
std::optional<int> whole_seconds(const std::string& text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int seconds = std::stoi(text);
  if (seconds < 1 || seconds > 3600) return std::nullopt;
  return seconds;
}

int run(int argc, char** argv, const grading::SignalWatch& signals) {
  const cl::ParsedArguments parsed = cl::parse_arguments(argc, argv,
                                                         {{"--csv"},
                                                          {"--programs", true},
                                                          {"--tasks", true},
                                                          {"--bin", true},
                                                          {"--timeout", true},
                                                          {"--help", false, {}, {}, "-h"},
                                                          {"--version"}});
  if (!parsed.error.empty()) return cl::usage_error(kName, parsed.error);
  const cl::Arguments& arguments = parsed.arguments;
  // Answered before the number of folders is checked, so that both options work without a class
  // folder.
  if (arguments.has("--help")) return cl::write_standard_output(kName, kUsage);
  if (arguments.has("--version")) return cl::write_standard_output(kName, cl::version_text(kName));
  if (arguments.files.size() != 1) return cl::usage_error(kName, "give one class folder");

  grading::ClassOptions options;
  options.class_folder = arguments.files.front();
  // An empty path is how Grader::run knows to use the tasks folder inside the class folder.
  options.tasks_folder = arguments.value("--tasks").value_or("");
  options.programs_folder = arguments.value("--bin").value_or(own_folder().string());
  options.interrupt_fd = signals.fd();
  if (const auto list = arguments.value("--programs")) {
    const auto programs = program_list(*list);
    if (!programs)
      return cl::usage_error(kName,
                             "--programs takes names of vs1emu, vu4emu, tabsynt, "
                             "partimop and skival separated by commas");
    options.programs = *programs;
  }
  if (const auto timeout = arguments.value("--timeout")) {
    const auto seconds = whole_seconds(*timeout);
    if (!seconds) return cl::usage_error(kName, "--timeout takes whole seconds from 1 to 3600");
    options.limits.time = std::chrono::seconds(*seconds);
  }

  const grading::ClassGrades graded = grading::grade_class(options);
  if (graded.signal != 0) grading::SignalWatch::end_with(graded.signal);
  // Covers a signal that did not interrupt a program's run and so is not in graded. Both tests
  // stand before the error and the reports.
  if (const int signal = signals.pending(); signal != 0) grading::SignalWatch::end_with(signal);
  if (!graded.error.empty()) return cl::usage_error(kName, graded.error);
  const std::string summary = grading::summary_line(graded) + "\n";
  if (!arguments.has("--csv"))
    return cl::write_standard_output(kName, grading::table_report(graded.grades) + "\n" + summary);
  const int status = cl::write_standard_output(kName, grading::csv_report(graded.grades));
  // The summary follows only when the CSV has been written, and goes to standard error so that
  // standard output holds nothing but CSV.
  if (status == cl::kDone) std::fputs(summary.c_str(), stderr);
  return status;
}

}  // namespace

// Grades a class folder with the installed batch programs; see lab-grade(1).
int main(int argc, char** argv) {
  commandline::hold_closed_standard_streams();
  // Lives until run has returned, because the grading uses its descriptor throughout.
  const grading::SignalWatch signals;
  return run(argc, argv, signals);
}
