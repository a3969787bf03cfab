// Measures a program in a pseudo-terminal of 80x25 (TERM=xterm-256color, UTF-8), as a user's
// terminal sees it. Prints one number.
//
//   pty_probe first-frame TEXT -- PROGRAM [ARG...]
//       milliseconds from the start until TEXT (UTF-8) has been written to the terminal
//   pty_probe idle-cpu TEXT SECONDS -- PROGRAM [ARG...]
//       CPU milliseconds the program uses while it waits SECONDS for a key, once TEXT is shown
//   pty_probe bytes TEXT SETUP CYCLE COUNT -- PROGRAM [ARG...]
//       bytes written to the terminal per key over COUNT keys of CYCLE, typed after SETUP
//   pty_probe road TEXT KEYS -- PROGRAM [ARG...]
//       types KEYS and waits for the program to end; its exit status
//   pty_probe memory TEXT -- PROGRAM [ARG...]
//       the program's peak resident memory (VmHWM, KB) once TEXT is shown
//
// Keys are written as in the key scripts of the tests: text, and <F1> … <F10>, <Enter>, <Esc>,
// <Tab>, <Backspace>, <Up>, <Down>, <Left>, <Right>, <Home>, <End>, <PgUp>, <PgDn>, <Ins>, <Del>,
// <Space>, <lt>. Each key is typed when the program has gone quiet after the one before.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_bytes.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct NamedKey {
  std::string_view name;
  std::string_view bytes;  // what xterm sends
};
constexpr std::array<NamedKey, 25> kKeys = {{
    {"F1", "\x1bOP"},    {"F2", "\x1bOQ"},      {"F3", "\x1bOR"},   {"F4", "\x1bOS"},
    {"F5", "\x1b[15~"},  {"F6", "\x1b[17~"},    {"F7", "\x1b[18~"}, {"F8", "\x1b[19~"},
    {"F9", "\x1b[20~"},  {"F10", "\x1b[21~"},   {"Enter", "\r"},    {"Esc", "\x1b"},
    {"Tab", "\t"},       {"Backspace", "\x7f"}, {"Up", "\x1b[A"},   {"Down", "\x1b[B"},
    {"Right", "\x1b[C"}, {"Left", "\x1b[D"},    {"Home", "\x1b[H"}, {"End", "\x1b[F"},
    {"PgUp", "\x1b[5~"}, {"PgDn", "\x1b[6~"},   {"Ins", "\x1b[2~"}, {"Del", "\x1b[3~"},
    {"Space", " "},
}};

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "pty_probe: %s\n", why.c_str());
  std::exit(2);
}

// The keys of a script, each as the bytes the terminal sends.
std::vector<std::string> parse_keys(std::string_view script) {
  std::vector<std::string> keys;
  std::size_t at = 0;
  while (at < script.size()) {
    if (script[at] != '<') {
      // One UTF-8 character.
      std::size_t length = 1;
      const auto lead = static_cast<unsigned char>(script[at]);
      if (lead >= 0xF0)
        length = 4;
      else if (lead >= 0xE0)
        length = 3;
      else if (lead >= 0xC0)
        length = 2;
      keys.emplace_back(script.substr(at, length));
      at += length;
      continue;
    }
    const std::size_t close = script.find('>', at);
    if (close == std::string_view::npos) fail("unclosed < in keys");
    const std::string_view name = script.substr(at + 1, close - at - 1);
    at = close + 1;
    if (name == "lt") {
      keys.emplace_back("<");
      continue;
    }
    bool found = false;
    for (const NamedKey& k : kKeys)
      if (k.name == name) {
        keys.emplace_back(k.bytes);
        found = true;
      }
    if (!found) fail("unknown key <" + std::string(name) + ">");
  }
  return keys;
}

class PtyProgram {
 public:
  explicit PtyProgram(char** argv) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    start_ = Clock::now();
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) fail("forkpty");
    if (pid_ == 0) {
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      ::execvp(argv[0], argv);
      ::_exit(127);
    }
  }
  ~PtyProgram() {
    if (!ended_) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
  }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Reads what is there within wait_ms; false at the end of the program's output.
  bool pump(int wait_ms) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, wait_ms) <= 0) return true;
    std::array<char, 65536> buffer{};
    const ssize_t n = ::read(master_, buffer.data(), buffer.size());
    if (n <= 0) return false;
    output_.append(buffer.data(), static_cast<std::size_t>(n));
    return true;
  }
  // Reads until text has been written (from offset on); milliseconds since the start.
  double wait_for(std::string_view text) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (output_.find(text) == std::string::npos) {
      if (Clock::now() > deadline || !pump(100)) fail("never saw " + std::string(text));
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
  }
  // Reads until nothing has come for quiet_ms (at most 5 s).
  void wait_quiet(int quiet_ms) {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    for (;;) {
      const std::size_t before = output_.size();
      if (!pump(quiet_ms)) return;
      if (output_.size() == before || Clock::now() > deadline) return;
    }
  }
  void type(const std::string& bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      fail("write to the terminal");
  }
  // Waits for the program to end; its exit status (128 + N after signal N).
  int wait_exit() {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (pump(100) && Clock::now() < deadline) {
    }
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_) fail("waitpid");
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // CPU milliseconds used so far (user and system).
  double cpu_ms() const {
    const std::string stat = platform::file_bytes("/proc/" + std::to_string(pid_) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
      if (i >= 14) ticks += std::stol(field);
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }
  std::size_t output_size() const { return output_.size(); }
  // Peak resident memory so far, in KB.
  long peak_memory_kb() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    fail("no VmHWM");
  }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  bool ended_ = false;
  Clock::time_point start_;
  std::string output_;
};

constexpr int kQuietMs = 60;  // longer than the Esc delay, so an Esc is decided and drawn

void type_keys(PtyProgram& program, const std::vector<std::string>& keys) {
  for (const std::string& k : keys) {
    program.type(k);
    program.wait_quiet(kQuietMs);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int dashes = 1;
  while (dashes < argc && std::string_view(argv[dashes]) != "--") ++dashes;
  if (argc < 3 || dashes >= argc - 1)
    fail("usage: pty_probe MEASURE ARGUMENTS -- PROGRAM [ARG...]");
  const std::vector<std::string> a(argv + 1, argv + dashes);
  const std::string& measure = a[0];
  PtyProgram program(argv + dashes + 1);
  if (measure == "first-frame" && a.size() == 2) {
    std::printf("%.1f\n", program.wait_for(a[1]));
  } else if (measure == "idle-cpu" && a.size() == 3) {
    program.wait_for(a[1]);
    program.wait_quiet(kQuietMs);
    const double before = program.cpu_ms();
    const auto until =
        Clock::now() + std::chrono::milliseconds(static_cast<long>(1000 * std::stod(a[2])));
    while (Clock::now() < until) program.pump(100);
    std::printf("%.0f\n", program.cpu_ms() - before);
  } else if (measure == "bytes" && a.size() == 5) {
    program.wait_for(a[1]);
    program.wait_quiet(kQuietMs);
    type_keys(program, parse_keys(a[2]));
    const std::vector<std::string> cycle = parse_keys(a[3]);
    const long count = std::stol(a[4]);
    const std::size_t before = program.output_size();
    for (long i = 0; i < count; ++i) {
      program.type(cycle[static_cast<std::size_t>(i) % cycle.size()]);
      program.wait_quiet(kQuietMs / 2);
    }
    std::printf("%.1f\n",
                static_cast<double>(program.output_size() - before) / static_cast<double>(count));
  } else if (measure == "memory" && a.size() == 2) {
    program.wait_for(a[1]);
    program.wait_quiet(kQuietMs);
    std::printf("%ld\n", program.peak_memory_kb());
  } else if (measure == "road" && a.size() == 3) {
    program.wait_for(a[1]);
    program.wait_quiet(kQuietMs);
    type_keys(program, parse_keys(a[2]));
    std::printf("%d\n", program.wait_exit());
  } else {
    fail("unknown measure or wrong arguments: " + measure);
  }
  return 0;
}
