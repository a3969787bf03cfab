#include "commandline/commandline.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/cp866.hpp"
#include "platform/files.hpp"

namespace commandline {

bool Arguments::has(std::string_view name) const {
  return std::any_of(options.begin(), options.end(),
                     [&](const auto& option) { return option.first == name; });
}

std::optional<std::string> Arguments::value(std::string_view name) const {
  std::optional<std::string> found;
  for (const auto& [option, value] : options)
    if (option == name) found = value;
  return found;
}

ParsedArguments parse_arguments(int argc, const char* const* argv,
                                const std::vector<OptionRule>& options) {
  ParsedArguments parsed;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      parsed.arguments.files.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    const auto rule = std::find_if(options.begin(), options.end(),
                                   [&](const OptionRule& o) { return o.name == argument; });
    if (rule == options.end()) {
      parsed.error = "unknown option " + std::string(argument) + " (see --help)";
      return parsed;
    }
    std::string value;
    if (rule->takes_value) {
      if (i + 1 >= argc) {
        parsed.error = "option " + std::string(argument) + " needs a value";
        return parsed;
      }
      value = argv[++i];
    }
    parsed.arguments.options.emplace_back(std::string(argument), std::move(value));
  }
  return parsed;
}

void Output::line(std::string_view cp866_text) {
  const std::string text =
      cp866_ ? std::string(cp866_text) + "\r\n" : platform::cp866_to_utf8(cp866_text) + "\n";
  if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) good_ = false;
}

void Output::lines(const std::vector<std::string>& cp866_lines) {
  for (const std::string& text : cp866_lines) line(text);
}

int refuse(Output& output, std::string_view file, int line, std::string_view cp866_message) {
  std::string where = platform::utf8_to_cp866(file) + ":";
  if (line != 0) where += std::to_string(line) + ":";
  output.line(where + " " + std::string(cp866_message));
  return kRefused;
}

int usage_error(std::string_view program, std::string_view message) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(),
               static_cast<int>(message.size()), message.data());
  return kUsageError;
}

std::optional<std::string> unreadable_file(std::string_view name) {
  // A name in the current folder is found in any letter case, as the programs open their files.
  const std::string path = platform::resolve_file_name(name);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return "cannot read " + path + ": " + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "cannot read " + path + ": not a regular file";
  if (std::FILE* f = std::fopen(path.c_str(), "rb"); f != nullptr) {
    std::fclose(f);
    return std::nullopt;
  }
  return "cannot read " + path + ": " + std::strerror(errno);
}

std::optional<TypedLines> TypedLines::open(std::string_view name) {
  std::optional<platform::TextFile> file = platform::TextFile::open(name);
  if (!file) return std::nullopt;
  return TypedLines(std::move(*file));
}

std::optional<std::string> TypedLines::next(std::size_t room) {
  std::optional<std::string> line = file_.read_line(room);
  if (line) ++number_;
  return line;
}

std::optional<TypedLines> open_one_file(std::string_view program, const Arguments& arguments) {
  if (arguments.files.size() != 1) {
    usage_error(program, "give one file");
    return std::nullopt;
  }
  const std::string& file = arguments.files.front();
  if (const std::optional<std::string> error = unreadable_file(file)) {
    usage_error(program, *error);
    return std::nullopt;
  }
  std::optional<TypedLines> lines = TypedLines::open(file);
  if (!lines) usage_error(program, "cannot read " + file);
  return lines;
}

std::string version_line(std::string_view program) {
  return std::string(program) + " " + LAB_VERSION;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int run_batch(int argc, const char* const* argv, const BatchProgram& program) {
  std::vector<OptionRule> options = program.options;
  options.push_back({"--help"});
  options.push_back({"--version"});
  options.push_back({"--cp866"});
  const ParsedArguments parsed = parse_arguments(argc, argv, options);
  if (!parsed.error.empty()) return usage_error(program.name, parsed.error);
  const Arguments& arguments = parsed.arguments;
  if (arguments.has("--help")) {
    std::fwrite(program.usage.data(), 1, program.usage.size(), stdout);
    return std::fflush(stdout) == 0 ? kDone : kUsageError;
  }
  if (arguments.has("--version")) {
    std::printf("%s\n", version_line(program.name).c_str());
    return std::fflush(stdout) == 0 ? kDone : kUsageError;
  }
  Output output(stdout, arguments.has("--cp866"));
  const int status = program.run(arguments, output);
  if (std::fflush(stdout) != 0 || !output.good())
    return usage_error(program.name, "cannot write the output");
  return status;
}

}  // namespace commandline
