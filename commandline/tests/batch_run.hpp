// Runs a program's batch mode as a user does, in a fresh current folder, and keeps what it wrote.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace commandline::testing {

struct BatchRun {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out;  // standard output, bytes as they are
  std::string err;  // standard error
  std::vector<std::string> left_in_folder;  // the names in the current folder afterwards
};

// Starts program with the arguments in a fresh empty folder (arguments naming files should be
// absolute paths) with standard input empty, and waits for it.
BatchRun run_program(const std::filesystem::path& program,
                     const std::vector<std::string>& arguments);

// The whole content of a file.
std::string read_file(const std::filesystem::path& path);

// UTF-8 lines as the printer gets them: CP866 with CR LF.
std::string printer_bytes(const std::vector<std::string>& utf8_lines);

// The printer's bytes as the UTF-8 batch output gives them: each CR LF a line feed.
std::string utf8_of_printout(std::string_view printer_bytes);

}  // namespace commandline::testing
