/*
 * Turns a command line into a batch run and its exit status. run_batch leads the way: it fills
 * closed standard descriptors, parses the arguments against the program's options and the shared
 * ones, then either writes the help or version text or lets the program's run() write through an
 * Output, and checks at the end that the output really went out. The option checks and file
 * openers serve such a run() and either hand back an error text or write it to standard error.
 * Program text comes in as CP866 and is turned into UTF-8 on its way out, unless the raw bytes
 * were asked for.
 */
#include "commandline/commandline.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/cp866.hpp"
#include "platform/files.hpp"

namespace commandline {

// Options are stored under the rule's main name, so "-h" on the command line is found by asking
// for "--help"; asking for the alias finds nothing.
bool Arguments::has(std::string_view name) const {
  return std::any_of(options.begin(), options.end(),
                     [&](const auto& option) { return option.first == name; });
}

std::optional<std::string> Arguments::value(std::string_view name) const {
  std::optional<std::string> found;
  // No early exit: a later option overwrites an earlier one, so "--surname=A --surname=B" gives B.
  // An option that takes no value gives an empty string here, not nothing.
  for (const auto& [option, value] : options)
    if (option == name) found = value;
  return found;
}

// Stops at the first error and leaves in the result what was parsed before it, so the caller has
// to look at error before using the arguments.
ParsedArguments parse_arguments(int argc, const char* const* argv,
                                const std::vector<OptionRule>& options) {
  ParsedArguments parsed;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // The size test makes "-" and an empty argument files; after "--" even "--help" is one.
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      parsed.arguments.files.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    // "--name=value": the value within the argument.
    const std::size_t equals = argument.rfind("--", 0) == 0 ? argument.find('=') : argument.npos;
    // Only arguments that start with two dashes are split, so "-h=1" is looked up whole and is
    // unknown. Without an equals sign the position is npos and the name is the entire argument.
    const std::string_view name = argument.substr(0, equals);
    const auto rule = std::find_if(options.begin(), options.end(), [&](const OptionRule& o) {
      return o.name == name || (!o.alias.empty() && o.alias == name);
    });
    if (rule == options.end()) {
      parsed.error = "unknown option " + shown_name(name) + " (see --help)";
      return parsed;
    }
    std::string value;
    if (equals != argument.npos) {
      if (!rule->takes_value) {
        parsed.error = "option " + std::string(rule->name) + " takes no value";
        return parsed;
      }
      // Only the first equals sign splits: "--surname=a=b" has the value "a=b", and "--surname="
      // an empty one, which is no error.
      value = argument.substr(equals + 1);
    } else if (rule->takes_value) {
      if (i + 1 >= argc) {
        parsed.error = "option " + std::string(rule->name) + " needs a value";
        return parsed;
      }
      // The next argument is taken whatever it looks like, even with a leading dash, and the
      // increment keeps the loop from reading it again as an option or a file.
      value = argv[++i];
    }
    parsed.arguments.options.emplace_back(std::string(rule->name), std::move(value));
  }
  return parsed;
}

void Output::line(std::string_view cp866_text) {
  const std::string text =
      cp866_ ? std::string(cp866_text) + "\r\n" : platform::cp866_to_utf8(cp866_text) + "\n";
  // Only the first failure is kept, and later lines are still tried. With a buffered stream a
  // write can succeed here and fail at the flush, so good() alone does not prove that the text
  // arrived.
  if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size() && error_ == 0)
    error_ = errno != 0 ? errno : EIO;
}

void Output::lines(const std::vector<std::string>& cp866_lines) {
  for (const std::string& text : cp866_lines) line(text);
}

namespace {

// The control characters a terminal acts on: C0, DEL and C1 (U+0080-U+009F, 0xC2 0x80-0x9F).
bool control_character(std::string_view text, std::size_t i) {
  // Where char is signed, bytes from 0x80 up would be negative and pass the test for less than
  // 0x20; the cast prevents that.
  const auto byte = static_cast<unsigned char>(text[i]);
  // The second byte is checked only against the upper bound, so the sequence must already be known
  // as well-formed: its second byte is then at least 0x80. U+00A0, the bytes C2 A0, is not a
  // control character.
  return byte < 0x20 || byte == 0x7F ||
         (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0);
}

void append_byte_escape(std::string& out, unsigned char byte) {
  static constexpr std::string_view kHex = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

}  // namespace

std::string shown_name(std::string_view name) {
  std::string shown;
  // Goes by whole UTF-8 sequences, so that a continuation byte is not judged by itself. A length
  // of 0 marks a byte that starts no valid sequence; it is escaped alone and the step is still one
  // byte, so the loop ends on any input.
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t length = platform::utf8_sequence_length(name, i);
    const char c = name[i];
    if (c == '\\' || c == '\t' || c == '\n' || c == '\r') {
      shown += '\\';
      shown += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\\';
    } else if (length == 0 || control_character(name, i)) {
      for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k)
        append_byte_escape(shown, static_cast<unsigned char>(name[i + k]));
    } else {
      shown.append(name, i, length);
    }
    i += std::max<std::size_t>(length, 1);
  }
  return shown;
}

void diagnose(std::string_view program, std::string_view file, int line,
              std::string_view cp866_message) {
  std::string text = std::string(program) + ": " + shown_name(file) + ":";
  if (line != 0) text += std::to_string(line) + ":";
  text += " " + platform::cp866_to_utf8(cp866_message) + "\n";
  // Written as bytes and not as a format, so a percent sign in the name or the message comes out
  // unchanged.
  std::fwrite(text.data(), 1, text.size(), stderr);
}

int refuse(std::string_view program, std::string_view file, int line,
           std::string_view cp866_message) {
  diagnose(program, file, line, cp866_message);
  return kRefused;
}

int usage_error(std::string_view program, std::string_view message) {
  // A string_view need not end in a zero byte, hence the explicit lengths. The message goes out as
  // it is, so it must already be UTF-8, unlike the CP866 one of diagnose().
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(),
               static_cast<int>(message.size()), message.data());
  return kUsageError;
}

int write_error(std::string_view program, int error) {
  return usage_error(program, std::string("write error: ") + std::strerror(error));
}

void hold_closed_standard_streams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    // Only EBADF means closed; a descriptor that is open is left alone. The ascending order
    // matters, since open() takes the lowest free number.
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is fd itself, as the ones below it are open.
    const int held = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    if (held != fd && held >= 0) close(held);
  }
}

int write_standard_output(std::string_view program, std::string_view text) {
  // Clears what an earlier call left behind, so that the reason reported belongs to this write or
  // flush; EIO stands in when neither sets one.
  errno = 0;
  const bool written =
      text.empty() || std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // The flush happens for an empty text too, which is how run_batch pushes out what an Output left
  // in the buffer.
  if (!written || std::fflush(stdout) != 0) return write_error(program, errno != 0 ? errno : EIO);
  return kDone;
}

namespace {

// "--a", "--a or --b", "--a, --b or --c".
std::string listed(const std::vector<std::string_view>& names, std::string_view last_word) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i != 0) text += i + 1 == names.size() ? " " + std::string(last_word) + " " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

ModeChoice chosen_mode(const Arguments& arguments, const std::vector<std::string_view>& modes,
                       bool optional) {
  std::vector<std::string_view> given;
  // Goes through modes, not the command line, so a mode given twice counts once and the error
  // names the modes in the order of the caller's list.
  for (const std::string_view mode : modes)
    if (arguments.has(mode)) given.push_back(mode);
  if (given.size() == 1) return {std::string(given.front()), ""};
  if (given.empty()) return {"", optional ? "" : "give " + listed(modes, "or")};
  return {"", listed(given, "and") + " cannot be given together"};
}

std::optional<std::string> misplaced_option(const Arguments& arguments, std::string_view option,
                                            const std::vector<std::string_view>& modes) {
  if (!arguments.has(option)) return std::nullopt;
  for (const std::string_view mode : modes)
    if (arguments.has(mode)) return std::nullopt;
  return std::string(option) + " goes with " + listed(modes, "or");
}

namespace {

// The error number comes in by value, so building the text cannot change which reason is named.
std::string cannot_read(std::string_view path, int error) {
  return "cannot read " + shown_name(path) + ": " + std::strerror(error);
}

}  // namespace

std::optional<platform::TextFile> open_input(std::string_view name, std::size_t budget,
                                             std::string& error) {
  if (name == "-") {
    // A duplicate is handed over, so that descriptor 0 itself does not pass to the TextFile.
    std::optional<platform::TextFile> file = platform::TextFile::adopt(dup(STDIN_FILENO), budget);
    if (!file) error = std::string("cannot read standard input: ") + std::strerror(errno);
    return file;
  }
  // A name in the current folder is found in any letter case, as the programs open their files.
  const std::string path = platform::resolve_file_name(name);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  // Both failures share this block: a descriptor of 0 or more means that fstat failed and the file
  // is still to be closed.
  if (fd < 0 || fstat(fd, &st) != 0) {
    // The text is made before close(), which may change errno.
    error = cannot_read(path, errno);
    if (fd >= 0) close(fd);
    return std::nullopt;
  }
  // Opening a directory for reading succeeds, so it has to be caught here; no call has failed, and
  // the reason is therefore given as EISDIR.
  if (S_ISDIR(st.st_mode)) {
    close(fd);
    error = cannot_read(path, EISDIR);
    return std::nullopt;
  }
  std::optional<platform::TextFile> file = platform::TextFile::adopt(fd, budget);
  if (!file) error = cannot_read(path, errno);
  return file;
}

std::optional<std::string> TypedLines::next(std::size_t room) {
  std::optional<std::string> line = file_.read_line(room);
  // Past the end the number stays that of the last line, and it is 0 before the first read.
  if (line) ++number_;
  return line;
}

std::optional<TypedLines> open_one_file(std::string_view program, const Arguments& arguments,
                                        std::size_t budget) {
  // No file at all is refused like two, so front() below has an element to return.
  if (arguments.files.size() != 1) {
    usage_error(program, "give one file");
    return std::nullopt;
  }
  std::string error;
  std::optional<platform::TextFile> file = open_input(arguments.files.front(), budget, error);
  if (!file) {
    usage_error(program, error);
    return std::nullopt;
  }
  return TypedLines(std::move(*file));
}

std::optional<platform::TextFile> open_file_or_default(std::string_view program,
                                                       const Arguments& arguments,
                                                       std::string_view default_name,
                                                       std::size_t budget, std::string& file) {
  if (arguments.files.size() > 1) {
    usage_error(program, "one file at a time");
    return std::nullopt;
  }
  // Set before opening, so the caller has the name even when this fails. It is the name as given;
  // the spelling found on disk stays inside open_input.
  file = arguments.files.empty() ? std::string(default_name) : arguments.files.front();
  std::string error;
  std::optional<platform::TextFile> input = open_input(file, budget, error);
  if (!input) usage_error(program, error);
  return input;
}

std::string version_text(std::string_view program) {
  return std::string(program) + " (" + LAB_PACKAGE + ") " + LAB_VERSION +
         "\nCopyright (c) 2026 the " + LAB_PACKAGE + " authors\nLicense: MIT\n";
}

std::size_t columns(std::string_view text) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "я" is D1 8F and counts as
  // 1.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string_view trimmed(std::string_view text) {
  // Only the blank is cut, not tabs. For "  ab " the first is 2 and the last 3, so the length is 3
  // - 2 + 1 = 2. The result points into the caller's text and must not outlive it.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

namespace {

// Holds for what goes through wrapped(); a program's usage text is copied as it stands and has to
// keep to the width itself.
constexpr std::size_t kHelpWidth = 80;

// The options every program takes, after its own.
std::vector<OptionRule> all_options(const BatchProgram& program) {
  // Works on a copy, leaving the program's own list alone. Parsing and --help both use the result,
  // so what is accepted and what is listed stay the same. The program's options come first and
  // would win over a shared one of the same name.
  std::vector<OptionRule> options = program.options;
  options.push_back(
      {"--cp866", false, "", "the printer's own bytes (CP866, CR LF) instead of UTF-8"});
  options.push_back({"--help", false, "", "this text", "-h"});
  options.push_back({"--version", false, "", "the version and the licence"});
  return options;
}

// "-h, --help", "--surname=S".
std::string spelled(const OptionRule& option) {
  std::string text = option.alias.empty() ? "" : std::string(option.alias) + ", ";
  text += option.name;
  if (option.takes_value)
    text += "=" + std::string(option.value_name.empty() ? "VALUE" : option.value_name);
  return text;
}

// The text in lines of at most width columns, each after indent blanks; the first line goes on
// the current one, whose first used columns are already taken.
std::string wrapped(std::string_view text, std::size_t indent, std::size_t used) {
  std::string out;
  std::size_t column = used;
  bool first_word = true;
  for (std::size_t at = 0; at < text.size();) {
    // For the last word find gives npos, which min turns into the text's end; at then passes the
    // size and the loop stops.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    // Several blanks in a row give empty words; skipping them leaves one blank between words.
    if (word.empty()) continue;
    // The 1 is the blank before the word: at column 75 a word of 4 still fits (80), one of 5
    // starts a new line. The first word never breaks, and a word wider than the room left after
    // the indent is not split.
    if (!first_word && column + 1 + columns(word) > kHelpWidth) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (!first_word) {
      out += ' ';
      ++column;
    }
    out += word;
    column += columns(word);
    first_word = false;
  }
  return out;
}

}  // namespace

std::string help_text(const BatchProgram& program) {
  const std::vector<OptionRule> options = all_options(program);
  std::size_t width = 0;
  for (const OptionRule& option : options) width = std::max(width, columns(spelled(option)));
  // Two blanks of margin, the widest spelling, two blanks of gap. With only the shared options the
  // widest is "-h, --help" at 10, so the help starts after 14 columns.
  const std::size_t indent = 2 + width + 2;
  std::string text(program.usage);
  text += "\nOptions:\n";
  for (const OptionRule& option : options) {
    const std::string name = spelled(option);
    // Pads by columns, not bytes, so that a value name outside ASCII stays aligned. With an indent
    // of 14, "--cp866" gets 14 - 2 - 7 = 5 blanks. The unsigned difference cannot drop below 2,
    // since width is the largest of the same spellings.
    text += "  " + name + std::string(indent - 2 - columns(name), ' ');
    text += wrapped(option.help, indent, indent) + "\n";
  }
  // The message pattern is put between two wrapped pieces, so that it keeps a line of its own and
  // is not broken.
  text += "\n" +
          wrapped(
              "FILE \"-\" is standard input; a pipe is read as it comes. Standard output "
              "carries only the output asked for; every message goes to standard error as",
              0, 0) +
          "\n  " + std::string(program.name) + ": FILE:LINE: message\n" +
          wrapped(
              "with the control characters of a name shown as \\t, \\n, \\r or \\xHH and a "
              "backslash as \\\\. Nothing is written into the current folder.",
              0, 0) +
          "\n";
  text += "\n" +
          wrapped("Exit status: 0 done, 1 " + std::string(program.refused) +
                      ", 2 a wrong command line, a file that cannot be read or an output that "
                      "cannot be written.",
                  0, 0) +
          "\n";
  return text;
}

int run_batch(int argc, const char* const* argv, const BatchProgram& program) {
  hold_closed_standard_streams();
  const ParsedArguments parsed = parse_arguments(argc, argv, all_options(program));
  if (!parsed.error.empty()) return usage_error(program.name, parsed.error);
  const Arguments& arguments = parsed.arguments;
  // Reached only when the whole command line parsed, so "--help" beside an unknown option is still
  // an error. With both given, the help wins; files are ignored.
  if (arguments.has("--help") || arguments.has("--version")) {
    const std::string text =
        arguments.has("--help") ? help_text(program) : version_text(program.name);
    return write_standard_output(program.name, text);
  }
  Output output(stdout, arguments.has("--cp866"));
  const int status = program.run(arguments, output);
  // A failed write outranks the program's own status: a run that returned 1 ends with 2 if its
  // output was lost. The flush comes after this check, so the reason of the earlier failure is the
  // one reported.
  if (!output.good()) return write_error(program.name, output.error());
  // What is still buffered goes out now, so that a failed write is said.
  if (const int flushed = write_standard_output(program.name, {}); flushed != kDone) return flushed;
  return status;
}

}  // namespace commandline
