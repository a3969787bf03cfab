// Batch runs of a program: started with arguments, it reads a student's file, writes what its
// printer would get to standard output and ends, with no screen and nothing written into the
// current folder.
//
// Every program takes -h/--help, --version and --cp866 (the printer's own bytes instead of
// UTF-8); an option with a value is given as "--name value" or "--name=value". A FILE of "-" is
// standard input; a pipe or a device is read as it comes. Standard output carries only the
// asked-for output; every message goes to standard error as "PROGRAM: FILE:LINE: message".
// Exit status: 0 done, 1 the student's file was refused (the program's message was written),
// 2 the command line or a file could not be used.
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

// One option a program takes: its name with the dashes, whether it takes a value ("--surname S"
// or "--surname=S"), the value's name and the option's line in --help, and another spelling
// ("-h" for "--help"). A program declares its options as a list of these; --help lists them.
struct OptionRule {
  std::string_view name;
  bool takes_value = false;
  std::string_view value_name = {};
  std::string_view help = {};
  std::string_view alias = {};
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

// Splits argv[1..] by the options; "--" ends the options and "-" is a file. An option not in the
// list, one without its value and a value given to an option that takes none are errors.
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
  bool good() const { return error_ == 0; }
  // The errno value of the first write that failed, 0 while none did.
  int error() const { return error_; }

 private:
  std::FILE* stream_;
  bool cp866_;
  int error_ = 0;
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

// A name from outside (a file, a folder, an argument) as it may be written to a terminal: the
// name as it is, but for what a terminal would take as a command or a line break. A C0 control
// character is written \t, \n, \r or \xHH, DEL \x7f, a C1 control (U+0080-U+009F) as the two
// bytes of its UTF-8 form (\xc2\x9b), a byte that is not part of well-formed UTF-8 as \xHH, and a
// backslash as \\, so that the name can be told back exactly.
std::string shown_name(std::string_view name);

// A message about a student's file: "PROGRAM: FILE:LINE: message" on standard error in UTF-8
// (without "LINE:" when line is 0), the file as shown_name shows it, the message given in CP866
// as the program shows it.
void diagnose(std::string_view program, std::string_view file, int line,
              std::string_view cp866_message);

// A student's file refused: its message as diagnose() writes it; returns kRefused.
int refuse(std::string_view program, std::string_view file, int line,
           std::string_view cp866_message);
inline int refuse(std::string_view program, std::string_view file, const Refusal& refusal) {
  return refuse(program, file, refusal.line, refusal.message);
}

// The command line's answer for the program with the given name: one line "NAME: message" on
// standard error; returns kUsageError.
int usage_error(std::string_view program, std::string_view message);

// A write to standard output that failed (a closed standard output, a full disk), said as GNU
// tools say it: "NAME: write error: REASON" on standard error, the reason that of the errno value
// given; returns kUsageError.
int write_error(std::string_view program, int error);

// A standard stream the program was given closed ("prog >&-") stays closed: its descriptor is
// taken by /dev/null opened the other way round (write-only for standard input, read-only for
// the others), so that using it still fails with EBADF and no file, pipe or signal descriptor
// opened later lands on it and takes what was meant for the stream. Call it first thing.
void hold_closed_standard_streams();

// Writes the text to standard output and flushes it: kDone, or write_error's line and kUsageError
// when that failed.
int write_standard_output(std::string_view program, std::string_view text);

// The one mode of a run among modes (options without a value): its name, or the error line when
// none or more than one is given ("give --a or --b", "--a and --b cannot be given together").
// With optional, giving none is no error and the name is empty.
struct ModeChoice {
  std::string mode;
  std::string error;
};
ModeChoice chosen_mode(const Arguments& arguments, const std::vector<std::string_view>& modes,
                       bool optional = false);

// An option that only goes with some modes: the error line "--csv goes with --states" when it is
// given without them, else nothing.
std::optional<std::string> misplaced_option(const Arguments& arguments, std::string_view option,
                                            const std::vector<std::string_view>& modes);

// The file a batch run reads, opened: "-" is standard input; a pipe, a FIFO or a device is read
// as it comes; a name in the current folder is found in any letter case. At most budget bytes
// are read (the file ends there for the run). A directory or a file that cannot be opened gives
// nothing and the error line for it (the name as shown_name shows it), to hand to usage_error.
std::optional<platform::TextFile> open_input(std::string_view name, std::size_t budget,
                                             std::string& error);

// A program's batch mode. run() gets the parsed command line and the output; it returns the exit
// status.
struct BatchProgram {
  std::string_view name;
  // The start of --help, UTF-8: the Usage lines and what the runs do, ending with a line break.
  std::string_view usage;
  std::vector<OptionRule> options;  // besides --cp866, --help and --version, which every one has
  int (*run)(const Arguments& arguments, Output& output);
  std::string_view refused = "the file was refused";  // what exit status 1 means
};

// The --help text: the usage, the options one a line (their help wrapped beside them), then the
// exit status, the standard input and where the messages go; no line is wider than 80 columns.
std::string help_text(const BatchProgram& program);

// The whole batch run: --help and --version answered, a wrong command line refused, otherwise
// the program's run() with the output chosen by --cp866. The exit status.
int run_batch(int argc, const char* const* argv, const BatchProgram& program);

// The lines of a student's file, read as the input modes take typed lines: each cut to the room
// of its input, numbered from 1.
class TypedLines {
 public:
  explicit TypedLines(platform::TextFile file) : file_(std::move(file)) {}
  // The next line, at most room characters; nothing at the end of the file.
  std::optional<std::string> next(std::size_t room);
  // The number of the line last read.
  int number() const { return number_; }

 private:
  platform::TextFile file_;
  int number_ = 0;
};

// The one file a batch run reads, opened for its typed lines (at most budget bytes, as
// open_input); nothing when the command line does not give exactly one file or it cannot be read
// (its error line is then on standard error, and the run ends with kUsageError).
std::optional<TypedLines> open_one_file(std::string_view program, const Arguments& arguments,
                                        std::size_t budget);

// The file a batch run reads when the command line may leave it out: the one given, else
// default_name, at most budget bytes of it; file gets the name used. Nothing when more than one
// file is given or it cannot be read (its error line is then on standard error, and the run ends
// with kUsageError).
std::optional<platform::TextFile> open_file_or_default(std::string_view program,
                                                       const Arguments& arguments,
                                                       std::string_view default_name,
                                                       std::size_t budget, std::string& file);

// What --version writes: "NAME (PACKAGE) VERSION", the copyright line and the licence.
std::string version_text(std::string_view program);

// The text without the blanks at its start and end (messages are centred in their windows).
std::string_view trimmed(std::string_view text);

// The columns a UTF-8 text takes on a terminal: one a character.
std::size_t columns(std::string_view text);

}  // namespace commandline
