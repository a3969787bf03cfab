// The real terminal front end through a pseudo-terminal: terminal_child runs under forkpty as
// it would in xterm, the test types into the master side and reads the child's reports (a pipe)
// and everything it wrote to the screen. Every wait is a read with a generous time limit; nothing
// is timed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kEnterFullScreen = "\x1b[?1049h";  // smcup of xterm
constexpr std::string_view kLeaveFullScreen = "\x1b[?1049l";  // rmcup of xterm
constexpr int kPatienceMs = 30000;

using Environment = std::map<std::string, std::string>;

// A long Esc delay, so that a sequence split by a busy machine is still one key.
Environment xterm_environment() {
  Environment environment = {{"TERM", "xterm-256color"}, {"LC_ALL", "C.UTF-8"},
                             {"ESCDELAY", "1000"},       {"SHELL", "/bin/sh"},
                             {"PS1", "shell-prompt> "},  {"ENV", ""}};
  for (const char* kept : {"PATH", "TMPDIR", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    if (const char* value = std::getenv(kept)) environment[kept] = value;
  return environment;
}

// How the child is started besides its environment: its working directory (empty: the test's),
// and SIGHUP ignored as under nohup. It never writes a core file.
struct ChildSetup {
  std::string directory;
  bool ignore_hangup = false;
};

// terminal_child on a pseudo-terminal of 80x25; language "uk" makes its screens Ukrainian.
class PtyChild {
 public:
  explicit PtyChild(const Environment& environment, const ChildSetup& setup = {},
                    const std::string& language = "") {
    int report[2];
    if (::pipe(report) != 0) throw std::runtime_error("pipe");
    ::fcntl(report[0], F_SETFD, FD_CLOEXEC);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      const rlimit no_core{0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);
      if (!setup.directory.empty() && ::chdir(setup.directory.c_str()) != 0) ::_exit(126);
      if (setup.ignore_hangup) ::signal(SIGHUP, SIG_IGN);
      ::clearenv();
      for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
      const std::string fd = std::to_string(report[1]);
      if (language.empty())
        ::execl(TERMINAL_CHILD, TERMINAL_CHILD, fd.c_str(), static_cast<char*>(nullptr));
      else
        ::execl(TERMINAL_CHILD, TERMINAL_CHILD, fd.c_str(), language.c_str(),
                static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(report[1]);
    report_ = report[0];
  }
  ~PtyChild() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    ::close(report_);
  }
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  // Waits for the next report line and returns it ("" when none came in time).
  std::string next_report() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    for (;;) {
      if (const auto end = reports_.find('\n'); end != std::string::npos) {
        std::string line = reports_.substr(0, end);
        reports_.erase(0, end + 1);
        return line;
      }
      if (!pump(deadline, true)) return "";
    }
  }
  // Waits until the screen output from offset on holds text; returns where it starts (npos).
  std::size_t wait_for_output(std::string_view text, std::size_t from = 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    for (;;) {
      if (const auto at = output_.find(text, from); at != std::string::npos) return at;
      if (!pump(deadline, false)) return std::string::npos;
    }
  }
  void type(std::string_view bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void resize(int columns, int rows) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(master_, TIOCSWINSZ, &size);
  }
  void signal(int signo) { ::kill(pid_, signo); }
  // Closes the terminal as a terminal window closing does.
  void hang_up() {
    ::close(master_);
    master_ = -1;
    master_closed_ = true;
  }
  // Waits until the child has ended (its report pipe closes) and reaps it; -1 when it is still
  // running at the time limit.
  int wait_gone() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd fd{report_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return -1;
      char buffer[256];
      if (::read(report_, buffer, sizeof buffer) <= 0) break;
    }
    int status = -1;
    if (::waitpid(pid_, &status, 0) == pid_) exited_ = true;
    return status;
  }
  // True when a report has come that was not taken yet.
  bool report_waiting() {
    pollfd fd{report_, POLLIN, 0};
    return !reports_.empty() || ::poll(&fd, 1, 0) > 0;
  }
  // Reads the screen output until the child has closed the terminal, then reaps it.
  int wait_exit() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (pump(deadline, false)) {
    }
    int status = -1;
    if (::waitpid(pid_, &status, 0) == pid_) exited_ = true;
    return status;
  }
  // The tty modes of the child's terminal (also after it has ended).
  termios modes() const {
    termios t{};
    ::tcgetattr(master_, &t);
    return t;
  }
  const std::string& output() const { return output_; }

 private:
  // Reads what is there (reports too when with_reports); false at the deadline or the end.
  bool pump(std::chrono::steady_clock::time_point deadline, bool with_reports) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || master_closed_) return false;
    pollfd fds[2] = {{master_, POLLIN, 0}, {report_, POLLIN, 0}};
    if (::poll(fds, with_reports ? 2 : 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    if (fds[0].revents != 0) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) {
        output_.append(buffer, static_cast<std::size_t>(n));
      } else {
        master_closed_ = true;  // EIO: every slave side is closed
        return false;
      }
    }
    if (with_reports && fds[1].revents != 0) {
      const ssize_t n = ::read(report_, buffer, sizeof buffer);
      if (n <= 0) return false;
      reports_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int report_ = -1;
  bool exited_ = false;
  bool master_closed_ = false;
  std::string output_;
  std::string reports_;
};

// A fresh folder for a child to work in, removed with what it holds.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lab-pty-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path))
      names.push_back(e.path().filename().string());
    return names;
  }
  std::string path;
};

std::string key_report(int ch, int scan) {
  return "key " + std::to_string(ch) + " " + std::to_string(scan);
}

// The terminal was handed back: full-screen mode left after it was last entered, the tty in
// cooked mode with echo, and the held stderr text shown after the leave (unless it was shown
// at an earlier leave).
void expect_restored(const PtyChild& child, bool stderr_shown_at_exit = true) {
  const std::string& out = child.output();
  const auto entered = out.rfind(kEnterFullScreen);
  ASSERT_NE(entered, std::string::npos);
  const auto left = out.find(kLeaveFullScreen, entered);
  ASSERT_NE(left, std::string::npos) << "full-screen mode was not left";
  if (stderr_shown_at_exit) {
    EXPECT_NE(out.find("held-stderr-text", left), std::string::npos)
        << "the stderr text written in full-screen mode did not appear after it";
    EXPECT_EQ(out.find("held-stderr-text"), out.find("held-stderr-text", left))
        << "the stderr text reached the screen while in full-screen mode";
  }
  EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
  EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
  const termios t = child.modes();
  EXPECT_TRUE(t.c_lflag & ICANON);
  EXPECT_TRUE(t.c_lflag & ECHO);
}

// Types F10 (bytes as the terminal sends it) and sees the child end with its exit code 3.
void end_with_f10(PtyChild& child, std::string_view f10 = "\x1b[21~") {
  child.type(f10);
  EXPECT_EQ(child.next_report(), key_report(0, 68));
  const int status = child.wait_exit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

void expect_ended_by(PtyChild& child, int signo) {
  const int status = child.wait_exit();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), signo);
}

TEST(TerminalPty, KeysArriveAsDosCodes) {
  PtyChild child(xterm_environment());
  ASSERT_EQ(child.next_report(), "ready");
  EXPECT_FALSE(child.modes().c_lflag & ICANON) << "full-screen mode reads keys one by one";
  struct Case {
    std::string_view bytes;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a", key_report('a', 0)},
      {"Z", key_report('Z', 0)},
      {"\r", key_report(13, 0)},
      {"\n", key_report(13, 0)},
      {"\x7f", key_report(8, 0)},
      {"\t", key_report(9, 0)},
      {"\x1b", key_report(27, 0)},         // a plain Esc, decided after the Esc delay
      {"\xd0\x96", key_report(0x86, 0)},   // Ж typed in UTF-8
      {"\xd1\x8f", key_report(0xEF, 0)},   // я
      {"\x1bOP", key_report(0, 59)},       // F1
      {"\x1b[15~", key_report(0, 63)},     // F5
      {"\x1b[21;3~", key_report(0, 113)},  // Alt+F10
      {"\x1b"
       "1",
       key_report(0, 59)},  // Alt+1
      {"\x1b"
       "9",
       key_report(0, 67)},  // Alt+9
      {"\x1b"
       "x",
       key_report(0, 45)},  // Alt+X, not Esc and "x"
      {"\x1b"
       "A",
       key_report(0, 30)},  // Alt+Shift+A
      {"\x1b[A", key_report(0, 72)},
      {"\x1bOB", key_report(0, 80)},
      {"\x1b[D", key_report(0, 75)},
      {"\x1b[C", key_report(0, 77)},
      {"\x1b[H", key_report(0, 71)},
      {"\x1b[F", key_report(0, 79)},
      {"\x1b[5~", key_report(0, 73)},
      {"\x1b[6~", key_report(0, 81)},
      {"\x1b[2~", key_report(0, 82)},
      {"\x1b[3~", key_report(0, 83)},
      {"\x1b[1;5Ab", key_report('b', 0)},  // Ctrl+Up has no DOS code: dropped whole
  };
  for (const Case& c : cases) {
    child.type(c.bytes);
    EXPECT_EQ(child.next_report(), c.expected) << "bytes: " << ::testing::PrintToString(c.bytes);
  }
  end_with_f10(child, "\x1b\x30");  // Alt+0
  expect_restored(child);
}

TEST(TerminalPty, F10EndsWithTheExitCodeAndRestoresTheTerminal) {
  PtyChild child(xterm_environment());
  ASSERT_EQ(child.next_report(), "ready");
  end_with_f10(child);
  expect_restored(child);
}

// Every signal whose default action ends the process: those sent to end it, the real-time ones,
// and those of a fault in the program.
TEST(TerminalPty, EndingSignalsRestoreTheTerminal) {
  for (const int signo :
       {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
        SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMIN + 5, SIGRTMAX, SIGTRAP, SIGSYS}) {
    SCOPED_TRACE(signo);
    PtyChild child(xterm_environment());
    ASSERT_EQ(child.next_report(), "ready");
    child.signal(signo);
    expect_ended_by(child, signo);
    expect_restored(child);
  }
}

// A signal that comes while the terminal is being taken over (a Ctrl+C typed at once): the child
// is stopped as soon as its tty leaves cooked mode, before it reports its first picture, and the
// signal sent then. It ends the program with the terminal as it was found.
TEST(TerminalPty, ASignalDuringStartUpRestoresTheTerminal) {
  int caught_starting = 0;
  for (int run = 0; run < 20 && caught_starting < 3; ++run) {
    SCOPED_TRACE(run);
    PtyChild child(xterm_environment());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while ((child.modes().c_lflag & ICANON) && std::chrono::steady_clock::now() < deadline) {
    }
    child.signal(SIGSTOP);
    if (child.report_waiting()) {  // already up: this run did not catch the start
      child.signal(SIGCONT);
      continue;
    }
    ++caught_starting;
    child.signal(SIGINT);
    child.signal(SIGCONT);
    expect_ended_by(child, SIGINT);
    const termios t = child.modes();
    EXPECT_TRUE(t.c_lflag & ICANON);
    EXPECT_TRUE(t.c_lflag & ECHO);
    const std::string& out = child.output();
    const auto entered = out.rfind(kEnterFullScreen);
    if (entered != std::string::npos) {
      EXPECT_NE(out.find(kLeaveFullScreen, entered), std::string::npos);
    }
  }
  EXPECT_GT(caught_starting, 0) << "no run was caught during start-up";
}

// A save is never cut short by a signal: the program ends once the temporary file is renamed
// or removed, so none is left in the folder.
TEST(TerminalPty, ASignalDuringASaveLeavesNoTemporaryFile) {
  for (const int signo : {SIGTERM, SIGHUP, SIGUSR1}) {
    SCOPED_TRACE(signo);
    ScratchFolder folder;
    PtyChild child(xterm_environment(), {folder.path});
    ASSERT_EQ(child.next_report(), "ready");
    child.type("S");
    EXPECT_EQ(child.next_report(), key_report('S', 0));
    ASSERT_EQ(child.next_report(), "saving");
    child.signal(signo);
    expect_ended_by(child, signo);
    expect_restored(child);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"mpr.vs1"});
  }
}

// Under a file-size limit a save fails with EFBIG (the program can warn), and a write to a pipe
// nobody reads fails with EPIPE; neither ends the program.
TEST(TerminalPty, FileSizeLimitAndClosedPipeAreErrorsNotTheEnd) {
  ScratchFolder folder;
  PtyChild child(xterm_environment(), {folder.path});
  ASSERT_EQ(child.next_report(), "ready");
  child.type("F");
  EXPECT_EQ(child.next_report(), key_report('F', 0));
  EXPECT_EQ(child.next_report(), "save " + std::to_string(EFBIG));
  EXPECT_TRUE(folder.entries().empty()) << "the temporary file was left";
  child.type("P");
  EXPECT_EQ(child.next_report(), key_report('P', 0));
  EXPECT_EQ(child.next_report(), "pipe " + std::to_string(EPIPE));
  end_with_f10(child);
  expect_restored(child);
}

// The terminal closes while SIGHUP is ignored (nohup): the program notices at its next read,
// also while it waits for a window of 80x25, and ends as on any lost terminal.
TEST(TerminalPty, AVanishingTerminalEndsTheProgramWithSigHupIgnored) {
  for (const bool too_small : {false, true}) {
    SCOPED_TRACE(too_small);
    PtyChild child(xterm_environment(), {"", true});
    ASSERT_EQ(child.next_report(), "ready");
    if (too_small) {
      const std::size_t before = child.output().size();
      child.resize(60, 20);
      ASSERT_NE(child.wait_for_output("enlarge", before), std::string::npos);
    }
    child.hang_up();
    const int status = child.wait_gone();
    ASSERT_NE(status, -1) << "the program did not end";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGHUP);
  }
}

// Between key waits the picture still reaches the terminal: "work-marker", written before a
// second of work (reading a file, or writing to the screen), shows while the work goes on.
TEST(TerminalPty, TheScreenShowsWhileTheProgramWorks) {
  for (const char* work : {"W", "C"}) {
    SCOPED_TRACE(work);
    ScratchFolder folder;
    PtyChild child(xterm_environment(), {folder.path});
    ASSERT_EQ(child.next_report(), "ready");
    const std::size_t before = child.output().size();
    child.type(work);
    EXPECT_EQ(child.next_report(), key_report(work[0], 0));
    ASSERT_EQ(child.next_report(), "working");
    ASSERT_NE(child.wait_for_output("work-marker", before), std::string::npos);
    EXPECT_FALSE(child.report_waiting()) << "the marker showed only after the work";
    EXPECT_EQ(child.next_report(), "worked");
    end_with_f10(child);
  }
}

// Ctrl+C and Ctrl+\ typed on the keyboard are keys (codes 3 and 28), not the end of the program.
TEST(TerminalPty, CtrlCAndCtrlBackslashAreKeys) {
  PtyChild child(xterm_environment());
  ASSERT_EQ(child.next_report(), "ready");
  child.type("\x03");
  EXPECT_EQ(child.next_report(), key_report(3, 0));
  child.type("\x1c");
  EXPECT_EQ(child.next_report(), key_report(28, 0));
  end_with_f10(child);
  expect_restored(child);
}

TEST(TerminalPty, AnUncaughtExceptionRestoresTheTerminalAndShowsItsMessage) {
  PtyChild child(xterm_environment());
  ASSERT_EQ(child.next_report(), "ready");
  child.type("#");
  EXPECT_EQ(child.next_report(), key_report('#', 0));
  const int status = child.wait_exit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  expect_restored(child);
  const auto left = child.output().rfind(kLeaveFullScreen);
  EXPECT_NE(child.output().find("error: thrown-on-purpose", left), std::string::npos);
}

TEST(TerminalPty, TooSmallATerminalWaitsWithKeysHeldUntilEnlarged) {
  PtyChild child(xterm_environment());
  ASSERT_EQ(child.next_report(), "ready");
  const std::size_t before = child.output().size();
  child.resize(60, 20);
  ASSERT_NE(child.wait_for_output("enlarge", before), std::string::npos);
  child.type("x");  // held while the message shows
  const std::size_t small = child.output().size();
  child.resize(80, 25);
  EXPECT_EQ(child.next_report(), key_report('x', 0));
  EXPECT_NE(child.wait_for_output("ready-marker", small), std::string::npos)
      << "the picture was not drawn again";
  child.signal(SIGTERM);
  expect_ended_by(child, SIGTERM);
  expect_restored(child);
}

// The message of a too small terminal speaks the program's language, then English.
TEST(TerminalPty, TooSmallATerminalSaysSoInTheProgramsLanguageAndInEnglish) {
  const struct {
    std::string language;
    std::string own, other;
  } cases[] = {
      {"", "Окно терминала мало: 60x20. Нужно не меньше 80x25.", "Вiкно"},
      {"uk", "Вiкно термiнала замале: 60x20. Потрiбно не менше 80x25.", "Окно"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    PtyChild child(xterm_environment(), {}, c.language);
    ASSERT_EQ(child.next_report(), "ready");
    const std::size_t before = child.output().size();
    child.resize(60, 20);
    ASSERT_NE(child.wait_for_output("enlarge", before), std::string::npos);
    const std::string shown = child.output().substr(before);
    EXPECT_NE(shown.find(c.own), std::string::npos) << shown;
    EXPECT_EQ(shown.find(c.other), std::string::npos) << shown;
    EXPECT_NE(shown.find("The terminal is 60x20; this program needs at least 80x25."),
              std::string::npos)
        << shown;
    child.signal(SIGTERM);
    expect_ended_by(child, SIGTERM);
  }
}

TEST(TerminalPty, TheCommandInterpreterGetsTheTerminalAndThePictureComesBack) {
  PtyChild child(xterm_environment());
  ASSERT_EQ(child.next_report(), "ready");
  child.type("!");
  EXPECT_EQ(child.next_report(), key_report('!', 0));
  const auto prompt = child.wait_for_output("shell-prompt> ");
  ASSERT_NE(prompt, std::string::npos);
  const std::string& out = child.output();
  const auto left = out.rfind(kLeaveFullScreen, prompt);
  ASSERT_NE(left, std::string::npos) << "the shell ran in full-screen mode";
  EXPECT_NE(out.find("held-stderr-text", left), std::string::npos)
      << "held stderr text not shown before the shell";
  const auto hint = out.find("shell-hint", left);
  EXPECT_TRUE(hint != std::string::npos && hint < prompt)
      << "the screen the program left is not shown above the prompt";
  EXPECT_NE(out.find("ready-marker", left), std::string::npos);
  child.type("exit 5\n");
  EXPECT_EQ(child.next_report(), "shell 5");
  const auto back = child.wait_for_output(kEnterFullScreen, prompt);
  ASSERT_NE(back, std::string::npos);
  EXPECT_NE(child.wait_for_output("ready-marker", back), std::string::npos)
      << "the picture was not drawn again";
  child.type("a");  // keys still work
  EXPECT_EQ(child.next_report(), key_report('a', 0));
  end_with_f10(child);
  expect_restored(child, false);
}

// Under the test the child's process group is orphaned, so the kernel does not stop it: what
// is seen is the terminal given back and taken again with the whole picture redrawn.
TEST(TerminalPty, CtrlZGivesTheTerminalBackAndRedrawsOnResume) {
  PtyChild child(xterm_environment());
  ASSERT_EQ(child.next_report(), "ready");
  ASSERT_NE(child.wait_for_output("ready-marker"), std::string::npos);
  const std::size_t before = child.output().size();
  child.type("\x1a");
  const auto left = child.wait_for_output(kLeaveFullScreen, before);
  ASSERT_NE(left, std::string::npos);
  const auto back = child.wait_for_output(kEnterFullScreen, left);
  ASSERT_NE(back, std::string::npos);
  const auto held = child.output().find("held-stderr-text", before);
  EXPECT_TRUE(held > left && held < back) << "held stderr text not shown while suspended";
  EXPECT_NE(child.wait_for_output("ready-marker", back), std::string::npos)
      << "the picture was not drawn again";
  child.type("a");
  EXPECT_EQ(child.next_report(), key_report('a', 0));
  end_with_f10(child);
  expect_restored(child, false);
}

// The plain C locale, set or given by an environment without any locale variable: the texts go
// out in UTF-8 and typed Cyrillic arrives, with no hint.
TEST(TerminalPty, ThePlainLocaleShowsTheTextsInUtf8) {
  for (const bool set : {true, false}) {
    SCOPED_TRACE(set ? "LC_ALL=C" : "no locale variable");
    Environment environment = xterm_environment();
    if (set) environment["LC_ALL"] = "C";
    if (!set) environment.erase("LC_ALL");
    PtyChild child(environment);
    ASSERT_EQ(child.next_report(), "ready");
    EXPECT_NE(child.wait_for_output("\u2554\u2550\u2550\u2557 ready-marker"), std::string::npos);
    EXPECT_EQ(child.output().find("cannot show"), std::string::npos) << child.output();
    child.type("\xd0\x96");  // Ж, CP866 0x86
    EXPECT_EQ(child.next_report(), key_report(0x86, 0));
    end_with_f10(child);
  }
}

// A locale built from the system's locale sources into folder (as LOCPATH), or false where the
// system has none.
bool build_locale(const std::string& folder, const std::string& source,
                  const std::string& charmap) {
  const std::string command = "localedef -i " + source + " -f " + charmap + " " + folder + "/" +
                              source + "." + charmap + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// A charset without Cyrillic: one line says which variable to set, before the screen starts; the
// program starts on Enter and draws the frames with line-drawing stand-ins.
TEST(TerminalPty, ALocaleWithoutCyrillicSaysWhichLangToSetFirst) {
  const ScratchFolder locales;
  if (!build_locale(locales.path, "en_US", "ISO-8859-1")) GTEST_SKIP() << "no localedef sources";
  Environment environment = xterm_environment();
  environment.erase("LC_ALL");
  environment["LOCPATH"] = locales.path;
  environment["LANG"] = "en_US.ISO-8859-1";
  PtyChild child(environment);
  const std::string hint =
      "terminal_child: ISO-8859-1 cannot show Cyrillic; set LANG=C.UTF-8 (Enter: go on)";
  const std::size_t at = child.wait_for_output(hint);
  ASSERT_NE(at, std::string::npos) << child.output();
  child.type("\r");
  ASSERT_EQ(child.next_report(), "ready");
  EXPECT_NE(child.wait_for_output("ready-marker"), std::string::npos);
  EXPECT_LT(at, child.output().find(kEnterFullScreen));
  EXPECT_NE(child.output().find("\x1b(0"), std::string::npos) << "no ACS line drawing";
  child.type("\xd0\x96z");  // UTF-8 means nothing in this locale: dropped
  EXPECT_EQ(child.next_report(), key_report('z', 0));
  end_with_f10(child);
}

// An 8-bit Cyrillic locale stays: no hint, and its own bytes are typed.
TEST(TerminalPty, AnEightBitCyrillicLocaleStays) {
  const ScratchFolder locales;
  if (!build_locale(locales.path, "ru_RU", "KOI8-R")) GTEST_SKIP() << "no localedef sources";
  Environment environment = xterm_environment();
  environment["LOCPATH"] = locales.path;
  environment["LC_ALL"] = "ru_RU.KOI8-R";
  PtyChild child(environment);
  ASSERT_EQ(child.next_report(), "ready");
  EXPECT_NE(child.wait_for_output("ready-marker"), std::string::npos);
  EXPECT_EQ(child.output().find("cannot show"), std::string::npos) << child.output();
  child.type("\xf6");  // Ж in KOI8-R
  EXPECT_EQ(child.next_report(), key_report(0x86, 0));
  end_with_f10(child);
}

// xterm: 8 colours and 64 pairs for 128 combinations; xterm-mono: none; linux: its own keys.
TEST(TerminalPty, RunsOnFewColoursAndOtherTerminals) {
  for (const char* term : {"xterm", "xterm-mono", "linux", "screen", "tmux-256color"}) {
    SCOPED_TRACE(term);
    Environment environment = xterm_environment();
    environment["TERM"] = term;
    PtyChild child(environment);
    ASSERT_EQ(child.next_report(), "ready");
    EXPECT_NE(child.wait_for_output("ready-marker"), std::string::npos);
    child.type("\x1b[[A");  // F1 of the Linux console, known everywhere
    EXPECT_EQ(child.next_report(), key_report(0, 59));
    end_with_f10(child);
  }
}

}  // namespace

namespace {

// The numbers of an SGR sequence's parameters, an empty one 0.
std::vector<int> sgr_numbers(std::string_view params) {
  std::vector<int> numbers;
  std::size_t p = 0;
  do {
    const std::size_t q = std::min(params.find(';', p), params.size());
    numbers.push_back(q > p ? std::atoi(std::string(params.substr(p, q - p)).c_str()) : 0);
    p = q + 1;
  } while (p <= params.size());
  return numbers;
}

// Where the screen output up to the end of the text last_drawn draws (a character or an erase)
// in the terminal's own colours: the background was last reset (SGR 0, 49, the original pair)
// and not set since. Empty when every cell gets its colours explicitly.
std::string drawn_in_default_colours(std::string_view out, std::string_view last_drawn) {
  const auto entered = out.find(kEnterFullScreen);
  const std::size_t start =
      entered == std::string_view::npos ? 0 : entered + kEnterFullScreen.size();
  const auto last = out.rfind(last_drawn);
  if (last == std::string_view::npos) return "not drawn";
  const std::size_t end = last + last_drawn.size();
  bool default_background = true;
  for (std::size_t i = start; i < end;) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (c != 0x1b) {
      if (c >= 0x20 && default_background) return std::string(out.substr(i, 20));
      ++i;
      continue;
    }
    if (i + 1 < end && out[i + 1] == '[') {
      std::size_t j = i + 2;
      while (j < end && !(out[j] >= 0x40 && out[j] <= 0x7e)) ++j;
      const std::string_view params = out.substr(i + 2, j - i - 2);
      const char final = j < end ? out[j] : '\0';
      if (final == 'm') {
        for (const int n : sgr_numbers(params)) {
          if (n == 0 || n == 49) default_background = true;
          if ((n >= 40 && n <= 47) || n == 48 || (n >= 100 && n <= 107)) default_background = false;
        }
      } else if ((final == 'J' || final == 'K' || final == 'X') && default_background) {
        return std::string(out.substr(i, 20));
      }
      i = j + 1;
    } else {
      i += (i + 1 < end && (out[i + 1] == '(' || out[i + 1] == ')')) ? 3 : 2;
    }
  }
  return "";
}

// Light grey on black (the frames, the tables) is sent as those colours, not as the terminal's
// default ones, which on a light theme would make the screen a patchwork; also where curses is
// told that the terminal's default colours are to be used for its own pair.
TEST(TerminalPty, LightGreyOnBlackIsSentAsItsColours) {
  for (const char* term : {"xterm-256color", "xterm", "tmux-256color", "linux"})
    for (const std::string assumed : {"", "-1,-1"}) {
      SCOPED_TRACE(std::string(term) + " " + assumed);
      Environment environment = xterm_environment();
      environment["TERM"] = term;
      if (!assumed.empty()) environment["NCURSES_ASSUMED_COLORS"] = assumed;
      PtyChild child(environment);
      ASSERT_EQ(child.next_report(), "ready");
      child.type("G");
      EXPECT_EQ(child.next_report(), key_report('G', 0));
      EXPECT_EQ(child.next_report(), "grey");
      end_with_f10(child);
      EXPECT_EQ(drawn_in_default_colours(child.output(), "grey-marker"), "");
    }
}

// The video attributes each drawing of the character ch is made in (outside line drawing), as
// the SGR sequences of the screen output leave them.
struct Look {
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const Look&, const Look&) = default;
};
std::vector<Look> looks_of(std::string_view out, char ch) {
  std::vector<Look> looks;
  Look now;
  bool line_drawing = false;
  for (std::size_t i = 0; i < out.size();) {
    if (out[i] != '\x1b') {
      if (out[i] == ch && !line_drawing) looks.push_back(now);
      ++i;
      continue;
    }
    if (i + 2 < out.size() && (out[i + 1] == '(' || out[i + 1] == ')')) {
      if (out[i + 1] == '(') line_drawing = out[i + 2] == '0';
      i += 3;
      continue;
    }
    if (i + 1 >= out.size() || out[i + 1] != '[') {
      i += 2;
      continue;
    }
    std::size_t j = i + 2;
    while (j < out.size() && !(out[j] >= 0x40 && out[j] <= 0x7e)) ++j;
    if (j < out.size() && out[j] == 'm') {
      for (const int n : sgr_numbers(out.substr(i + 2, j - i - 2))) {
        if (n == 0) now = Look{};
        if (n == 1 || n == 22) now.bold = n == 1;
        if (n == 7 || n == 27) now.reverse = n == 7;
      }
    }
    i = j + 1;
  }
  return looks;
}

// Without colours a menu bar's entries stand apart from its fill (bold against plain) and its
// highlight from its entries (reverse video).
TEST(TerminalPty, ABarWithoutColoursShowsItsEntriesApartFromFillAndHighlight) {
  Environment environment = xterm_environment();
  environment["TERM"] = "vt100";
  PtyChild child(environment);
  ASSERT_EQ(child.next_report(), "ready");
  child.type("B");
  EXPECT_EQ(child.next_report(), key_report('B', 0));
  EXPECT_EQ(child.next_report(), "bar");
  end_with_f10(child);
  const struct {
    char ch;
    Look look;
  } parts[] = {{'<', {false, false}}, {'=', {true, false}}, {'>', {false, true}}};
  for (const auto& part : parts) {
    const std::vector<Look> looks = looks_of(child.output(), part.ch);
    ASSERT_FALSE(looks.empty()) << part.ch;
    for (const Look& look : looks)
      EXPECT_EQ(look, part.look) << part.ch << " bold " << look.bold << " reverse " << look.reverse;
  }
}

// Terminals that cannot show a full-screen picture are refused with a message, before anything
// is drawn, with the tty as it was and with nothing left allocated: the child runs with leak
// detection on (in a sanitizer build, LeakSanitizer would report on the terminal).
TEST(TerminalPty, RefusesTerminalsWithoutCursorAddressing) {
  struct Case {
    const char* term;
    const char* message;
  };
  for (const Case& c : {Case{"dumb", "terminal_child: this terminal cannot place the cursor"},
                        Case{"no-such-terminal", "terminal_child: cannot drive this terminal"}}) {
    SCOPED_TRACE(c.term);
    Environment environment = xterm_environment();
    environment["TERM"] = c.term;
    environment["ASAN_OPTIONS"] = "detect_leaks=1";
    PtyChild child(environment);
    const int status = child.wait_exit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(child.output().find(std::string(c.message) + " (is TERM set right?)"),
              std::string::npos)
        << child.output();
    EXPECT_EQ(child.output().find("Sanitizer"), std::string::npos) << child.output();
    EXPECT_EQ(child.output().find(kEnterFullScreen), std::string::npos);
    EXPECT_NE(child.modes().c_lflag & ECHO, 0u);
  }
}

}  // namespace
