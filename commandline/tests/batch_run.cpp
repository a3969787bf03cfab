/*
 * Starts a program in a child process and checks its exit status and output against what a test
 * expects. run_program does the running: it prepares a scratch folder, feeds standard input
 * through a pipe, sends both outputs to descriptors of its choosing and reads the results back
 * once the child has ended. The expect functions call it for their cases and report through EXPECT
 * macros, so one mismatch does not stop the cases after it. The last two functions turn UTF-8
 * lines into printer bytes and back for such comparisons.
 */
#include "commandline/tests/batch_run.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/cp866.hpp"
#include "platform/file_bytes.hpp"

namespace commandline::testing {

// folder is declared before path in the struct and so is built first; path needs that order.
StudentFile::StudentFile(const std::string& name, std::string_view content)
    : path((folder.path() / name).string()) {
  // The temporary stream closes at the end of this statement, so the content is in the file before
  // a program opens it.
  std::ofstream(path, std::ios::binary) << content;
}

BatchRun run_program(const std::filesystem::path& program,
                     const std::vector<std::string>& arguments, const FolderFiles& files_in_folder,
                     std::string_view standard_input, StandardOutput standard_output) {
  std::string pattern = (std::filesystem::temp_directory_path() / "batch-run-XXXXXX").string();
  const std::filesystem::path top = mkdtemp(pattern.data());
  // out and err lie beside this folder, not in it, so they do not turn up in left_in_folder.
  const std::filesystem::path folder = top / "cwd";
  std::filesystem::create_directory(folder);
  for (const auto& [name, content] : files_in_folder)
    std::ofstream(folder / name, std::ios::binary) << content;
  const std::string out = (top / "out").string();
  const std::string err = (top / "err").string();

  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change before execv.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // Standard input is a pipe holding the given bytes (fewer than a pipe holds).
  int in_pipe[2];
  if (pipe(in_pipe) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    // If the child kept this write end open, its reads would never come to the end of the input.
    close(in_pipe[1]);
    const int in_fd = in_pipe[0];
    const int out_fd =
        open(standard_output == StandardOutput::full_disk ? "/dev/full" : out.c_str(),
             O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // execv comes after this chdir, so a relative program path would be looked up in the new
    // folder. Status 127 tells a failed start.
    if (in_fd < 0 || out_fd < 0 || err_fd < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(in_fd, 0);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    // Closed after the dup2 calls, so the program starts without descriptor 1 and its writes there
    // fail.
    if (standard_output == StandardOutput::closed) close(1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in_pipe[0]);
  const bool written = write(in_pipe[1], standard_input.data(), standard_input.size()) ==
                       static_cast<ssize_t>(standard_input.size());
  // With the last write end closed, the program sees the end of its input; waiting for it first
  // could hang.
  close(in_pipe[1]);
  EXPECT_TRUE(written);
  BatchRun run;
  int status = 0;
  // A child ended by a signal leaves status at -1, which equals no exit status.
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
    run.status = WEXITSTATUS(status);
  run.out = platform::file_bytes(out);
  run.err = platform::file_bytes(err);
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    run.left_in_folder.push_back(entry.path().filename().string());
  std::filesystem::remove_all(top);
  return run;
}

void expect_refusals(const std::filesystem::path& program, const std::vector<std::string>& options,
                     const std::string& file_name, const std::vector<RefusalCase>& cases) {
  for (const RefusalCase& c : cases) {
    const StudentFile file(file_name, c.content);
    std::vector<std::string> arguments = options;
    arguments.push_back(file.path);
    const BatchRun run = run_program(program, arguments);
    EXPECT_EQ(run.status, 1) << c.content;
    EXPECT_EQ(run.out, "") << c.content;
    // The message follows the colon directly: "3: bad" expects a line ending in "FILE:3: bad".
    EXPECT_EQ(run.err, program.filename().string() + ": " + file.path + ":" + c.message + "\n")
        << c.content;
  }
}

void expect_usage_errors(const std::filesystem::path& program,
                         const std::vector<UsageCase>& cases) {
  for (const UsageCase& c : cases) {
    const BatchRun run = run_program(program, c.arguments);
    EXPECT_EQ(run.status, 2) << c.error;
    // Nothing is added to error here, so it must hold the final line feed itself.
    EXPECT_EQ(run.err, c.error);
    EXPECT_EQ(run.out, "");
  }
}

void expect_write_errors(const std::filesystem::path& program,
                         const std::vector<std::vector<std::string>>& command_lines) {
  const std::string name = program.filename().string();
  // Each command line needs at least one argument, since the failure messages use the first.
  for (const std::vector<std::string>& arguments : command_lines)
    for (const auto& [output, reason] :
         {std::pair{StandardOutput::closed, "Bad file descriptor"},
          std::pair{StandardOutput::full_disk, "No space left on device"}}) {
      const BatchRun run = run_program(program, arguments, {}, {}, output);
      EXPECT_EQ(run.status, 2) << arguments.front() << " " << reason;
      EXPECT_EQ(run.err, name + ": write error: " + reason + "\n") << arguments.front();
    }
}

void expect_option_appends(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments, const std::string& option,
                           const std::string& appended) {
  const BatchRun plain = run_program(program, arguments);
  std::vector<std::string> with_option = arguments;
  with_option.push_back(option);
  const BatchRun run = run_program(program, with_option);
  EXPECT_EQ(run.status, 0) << run.err;
  // appended brings its own line feed: "b\n" after a plain "a\n" expects "a\nb\n".
  EXPECT_EQ(run.out, plain.out + appended);
}

void expect_sound_help(const std::filesystem::path& program,
                       const std::vector<std::string>& options) {
  const BatchRun help = run_program(program, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(run_program(program, {"-h"}).out, help.out);
  const std::string name = program.filename().string();
  EXPECT_EQ(help.out.rfind("Usage: " + name + " ", 0), 0U) << help.out;
  // The first blank line ends the Usage; without one this is npos and every line counts as Usage.
  const std::size_t usage_end = help.out.find("\n\n");
  std::size_t mode_lines = 0;
  for (std::size_t at = 0, end = 0; at < help.out.size(); at = end + 1) {
    end = help.out.find('\n', at);
    const std::string line = help.out.substr(at, end - at);
    std::size_t columns = 0;
    // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). "Я" is D0 AF:
    // D0 & C0 is C0 and counts, AF & C0 is 80 and does not.
    for (const char c : line) columns += (c & 0xC0) != 0x80;
    EXPECT_LE(columns, 80U) << line;
    // A Usage line of a batch mode names --cp866 too.
    if (at < usage_end && line.find("--") != line.npos && line.find("--help") == line.npos) {
      ++mode_lines;
      EXPECT_NE(line.find("[--cp866]"), line.npos) << line;
    }
  }
  EXPECT_GT(mode_lines, 0U) << help.out;
  // The option must begin its line after two blanks; a mention within other text does not count.
  for (const std::string& option : options)
    EXPECT_NE(help.out.find("\n  " + option), std::string::npos) << option;
}

std::string printer_bytes(const std::vector<std::string>& utf8_lines) {
  std::string bytes;
  for (const std::string& line : utf8_lines) bytes += platform::utf8_to_cp866(line) + "\r\n";
  return bytes;
}

std::string utf8_of_printout(std::string_view printer_bytes) {
  std::string text = platform::cp866_to_utf8(printer_bytes);
  std::string out;
  // A CR goes only when an LF follows: "a\r\r\nb" becomes "a\r\nb". Comparing bytes is enough, as
  // no multi-byte UTF-8 character contains either of them.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

}  // namespace commandline::testing
