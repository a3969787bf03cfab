// Batch runs of a program: started with arguments, it reads a student's file, writes what its
// printer would get to standard output and ends, with no screen and nothing written into the
// current folder.
//
// Every program takes --help, --version and --cp866 (the printer's own bytes instead of UTF-8).
// Exit status: 0 done, 1 the student's file was refused (the program's message was written),
// 2 the command line or a file could not be used (one line on standard error).
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.hpp"
#include "platform/files.hpp"

namespace commandline {

using platform::operator""_cp866;

inline constexpr int kDone = 0;
inline constexpr int kRefused = 1;
inline constexpr int kUsageError = 2;

// One option a program takes: its name with the dashes, and whether the next argument is its
// value ("--surname S").
struct OptionRule {
  std::string_view name;
  bool takes_value = false;
};

// The command line as given: the options in order, each with its value, and the other
// arguments (the files).
struct Arguments {
  std::vector<std::pair<std::string, std::string>> options;
  std::vector<std::string> files;

  bool has(std::string_view name) const;
  // The value of the last option of that name, if given.
  std::optional<std::string> value(std::string_view name) const;
};

struct ParsedArguments {
  Arguments arguments;
  std::string error;  // empty when the command line is sound
};

// Splits argv[1..] by the options; "--" ends the options. An option not in the list or one
// without its value is an error.
ParsedArguments parse_arguments(int argc, const char* const* argv,
                                const std::vector<OptionRule>& options);

// Where a batch run writes: UTF-8 with a line feed after each line, or with cp866 the bytes as
// the printer gets them, CP866 with CR LF.
class Output {
 public:
  explicit Output(std::FILE* stream, bool cp866 = false) : stream_(stream), cp866_(cp866) {}
  // One line of CP866 text.
  void line(std::string_view cp866_text);
  void lines(const std::vector<std::string>& cp866_lines);
  // False when a write failed (a full disk, a closed pipe).
  bool good() const { return good_; }

 private:
  std::FILE* stream_;
  bool cp866_;
  bool good_ = true;
};

// Why a student's file was refused: the line (0 when the file ended too early) and the message in
// CP866 as the program shows it.
struct Refusal {
  int line = 0;
  std::string message;
};

// The message of a typed line that holds a Q in either case: in the programs of the menu shell
// (tabsynt, skival) such a line ends the program.
inline constexpr std::string_view kQuitLetterLine = "строка с буквой Q завершает программу"_cp866;

// A student's file refused: "FILE:LINE: message" on the output (without "LINE:" when line is 0),
// the message in CP866 as the program shows it; returns kRefused.
int refuse(Output& output, std::string_view file, int line, std::string_view cp866_message);
inline int refuse(Output& output, std::string_view file, const Refusal& refusal) {
  return refuse(output, file, refusal.line, refusal.message);
}

// The command line's answer for the program with the given name: one line "NAME: message" on
// standard error; returns kUsageError.
int usage_error(std::string_view program, std::string_view message);

// Whether name is a regular file that can be read (a name in the current folder in any letter
// case); otherwise the error line for it, to hand to usage_error.
std::optional<std::string> unreadable_file(std::string_view name);

// A program's batch mode. run() gets the parsed command line and the output; it returns the exit
// status.
struct BatchProgram {
  std::string_view name;
  std::string_view usage;  // the --help text, UTF-8, ending with a line break
  std::vector<OptionRule> options;
  int (*run)(const Arguments& arguments, Output& output);
};

// The whole batch run: --help and --version answered, a wrong command line refused, otherwise
// the program's run() with the output chosen by --cp866. The exit status.
int run_batch(int argc, const char* const* argv, const BatchProgram& program);

// The lines of a student's file, read as the input modes take typed lines: each cut to the room
// of its input, numbered from 1.
class TypedLines {
 public:
  static std::optional<TypedLines> open(std::string_view name);
  // The next line, at most room characters; nothing at the end of the file.
  std::optional<std::string> next(std::size_t room);
  // The number of the line last read.
  int number() const { return number_; }

 private:
  explicit TypedLines(platform::TextFile file) : file_(std::move(file)) {}
  platform::TextFile file_;
  int number_ = 0;
};

// The one file a batch run reads, opened for its typed lines; nothing when the command line does
// not give exactly one file or it cannot be read (its error line is then on standard error, and
// the run ends with kUsageError).
std::optional<TypedLines> open_one_file(std::string_view program, const Arguments& arguments);

// The version line of every program: "NAME VERSION".
std::string version_line(std::string_view program);

// The text without the blanks at its start and end (messages are centred in their windows).
std::string_view trimmed(std::string_view text);

}  // namespace commandline
