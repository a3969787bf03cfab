// Runs a program's batch mode as a user does, in a fresh current folder, and keeps what it wrote.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_bytes.hpp"
#include "platform/headless.hpp"

namespace commandline::testing {

struct BatchRun {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out;  // standard output, bytes as they are
  std::string err;  // standard error
  std::vector<std::string> left_in_folder;  // the names in the current folder afterwards
};

// Where the program's standard output goes: a file kept for BatchRun::out, nowhere (closed), or
// a full disk (/dev/full).
enum class StandardOutput { kept, closed, full_disk };

// Starts program with the arguments in a fresh folder holding only the given files (name and
// content; arguments naming other files should be absolute paths), with standard input a pipe
// holding the given bytes, and waits for it.
using FolderFiles = std::vector<std::pair<std::string, std::string>>;
BatchRun run_program(const std::filesystem::path& program,
                     const std::vector<std::string>& arguments,
                     const FolderFiles& files_in_folder = {}, std::string_view standard_input = {},
                     StandardOutput standard_output = StandardOutput::kept);

// A student's file of the given name and content in a scratch folder of the test's own, which is
// the current folder while it lives.
struct StudentFile {
  StudentFile(const std::string& name, std::string_view content);
  platform::ScratchDirectory folder;
  std::string path;
};

// A student's file and the refusal it must give: what follows "FILE:" on standard output.
struct RefusalCase {
  std::string content;
  std::string message;
};

// Runs program with the options and then a file of each case's content (named file_name): every
// run must exit with status 1, write nothing on standard output and "PROGRAM: FILE:" and the
// message on standard error.
void expect_refusals(const std::filesystem::path& program, const std::vector<std::string>& options,
                     const std::string& file_name, const std::vector<RefusalCase>& cases);

// A command line and the one error line it must give on standard error.
struct UsageCase {
  std::vector<std::string> arguments;
  std::string error;
};

// Runs program with each case's arguments: every run must exit with status 2, write nothing on
// standard output and exactly the case's error on standard error.
void expect_usage_errors(const std::filesystem::path& program, const std::vector<UsageCase>& cases);

// Runs program with each command line (which must write to standard output) once with standard
// output closed and once on a full disk: every run exits with status 2, and its standard error is
// the one line "PROGRAM: write error: Bad file descriptor" or "... No space left on device".
void expect_write_errors(const std::filesystem::path& program,
                         const std::vector<std::vector<std::string>>& command_lines);

// Runs program with the arguments, then again with option added after them: the second run exits
// with status 0 and writes what the first wrote followed by the appended text (UTF-8).
void expect_option_appends(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments, const std::string& option,
                           const std::string& appended);

// The program's --help (and -h): the Usage first, every line within 80 columns, every Usage line
// of a batch mode with [--cp866], and a line for each of the options.
void expect_sound_help(const std::filesystem::path& program,
                       const std::vector<std::string>& options);

// UTF-8 lines as the printer gets them: CP866 with CR LF.
std::string printer_bytes(const std::vector<std::string>& utf8_lines);

// The printer's bytes as the UTF-8 batch output gives them: each CR LF a line feed.
std::string utf8_of_printout(std::string_view printer_bytes);

}  // namespace commandline::testing
