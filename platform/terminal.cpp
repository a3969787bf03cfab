#include "platform/terminal.hpp"

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/terminal_description.hpp"
#include "platform/terminal_keys.hpp"
#include "platform/terminal_locale.hpp"
#include "platform/terminal_style.hpp"

namespace platform {
namespace {

// ---- what the signal handlers reach -----------------------------------------------------------
// A handler may only record its signal in the self-pipe, or, when the program cannot be reached
// (it is busy elsewhere, or the signal is fatal), give the terminal back with async-signal-safe
// calls: the tty modes saved at start, an escape text prepared from terminfo, and the held stderr.
struct SignalShared {
  int wake_read = -1;  // self-pipe: a handler writes its signal number, poll() wakes up
  int wake_write = -1;
  volatile sig_atomic_t waiting = 0;      // the program is in a front-end wait and reads the pipe
  volatile sig_atomic_t full_screen = 0;  // the terminal is in full-screen mode
  termios shell_modes{};                  // the tty as the program found it
  std::array<char, 256> leave_text{};     // leaves full-screen mode: rmcup, cnorm, sgr0
  std::size_t leave_length = 0;
  int held_stderr = -1;  // the temporary file fd 2 goes to in full-screen mode
  int real_stderr = -1;  // the stderr the program was given
};
SignalShared g_signals;

void write_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

// fd 2 back to the real stderr, then out with what was held (async-signal-safe).
void release_stderr() {
  if (g_signals.held_stderr < 0) return;
  ::dup2(g_signals.real_stderr, STDERR_FILENO);
  ::lseek(g_signals.held_stderr, 0, SEEK_SET);
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(g_signals.held_stderr, buffer, sizeof buffer)) > 0)
    write_all(STDERR_FILENO, buffer, static_cast<std::size_t>(n));
  if (::ftruncate(g_signals.held_stderr, 0) == 0) ::lseek(g_signals.held_stderr, 0, SEEK_SET);
}

void hold_stderr() {
  std::fflush(stderr);
  if (g_signals.held_stderr >= 0) ::dup2(g_signals.held_stderr, STDERR_FILENO);
}

// The terminal back in normal mode without curses (async-signal-safe).
void leave_full_screen_now() {
  if (!g_signals.full_screen) return;
  g_signals.full_screen = 0;
  write_all(STDOUT_FILENO, g_signals.leave_text.data(), g_signals.leave_length);
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_signals.shell_modes);
  release_stderr();
}

void die_of(int signo) {
  ::signal(signo, SIG_DFL);
  ::raise(signo);
}

extern "C" void on_request_signal(int signo) {
  const int saved_errno = errno;
  const bool deferred = signo == SIGWINCH || signo == SIGTSTP;
  if (signo == SIGTSTP && !g_signals.full_screen) {
    // in normal mode (the command interpreter runs): nothing to suspend for
  } else if (deferred || g_signals.waiting) {
    const auto b = static_cast<unsigned char>(signo);
    [[maybe_unused]] const ssize_t n = ::write(g_signals.wake_write, &b, 1);
  } else {
    leave_full_screen_now();
    die_of(signo);
  }
  errno = saved_errno;
}

extern "C" void on_fatal_signal(int signo) {
  leave_full_screen_now();
  die_of(signo);
}

// Every signal whose default action ends the process is caught, so that the terminal is given
// back first: those sent to end it (the real-time signals among them) and those of a fault.
// Writing to a closed pipe or past the file-size limit fails with an error instead.
constexpr std::array kEndingSignals = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                       SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                                       SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr std::array kIgnoredSignals = {SIGPIPE, SIGXFSZ};
constexpr std::array kDeferredSignals = {SIGTSTP, SIGWINCH};

bool is_real_time_signal(int signo) {
  return signo >= SIGRTMIN && signo <= SIGRTMAX;
}

bool is_ending_signal(int signo) {
  return std::find(kEndingSignals.begin(), kEndingSignals.end(), signo) != kEndingSignals.end() ||
         is_real_time_signal(signo);
}

// The signals the program asks to end it and those it defers: held back while the terminal is
// being taken over, so that every change to it is in place before one is handled.
sigset_t request_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kEndingSignals) sigaddset(&set, s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&set, s);
  for (int s : kDeferredSignals) sigaddset(&set, s);
  return set;
}

// ---- small helpers --------------------------------------------------------------------------

long long now_ms() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

int esc_delay_from_environment() {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr || *text == '\0') return 25;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 0 || value > 10000) return 25;
  return static_cast<int>(value);
}

const char* terminfo_string(const char* name) {
  const char* s = ::tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return nullptr;
  return s;
}

// Key sequences this terminal's terminfo entry names, added to the standard table.
void add_terminfo_keys(std::vector<KeySequence>& sequences) {
  struct Capability {
    const char* name;
    KeyCode key;
  };
  static constexpr std::array<Capability, 21> kCapabilities = {{
      {"kf1", {0, key::kF1}},       {"kf2", {0, key::kF2}},       {"kf3", {0, key::kF3}},
      {"kf4", {0, key::kF4}},       {"kf5", {0, key::kF5}},       {"kf6", {0, key::kF6}},
      {"kf7", {0, key::kF7}},       {"kf8", {0, key::kF8}},       {"kf9", {0, key::kF9}},
      {"kf10", {0, key::kF10}},     {"khome", {0, key::kHome}},   {"kend", {0, key::kEnd}},
      {"kpp", {0, key::kPgUp}},     {"knp", {0, key::kPgDn}},     {"kcuu1", {0, key::kUp}},
      {"kcud1", {0, key::kDown}},   {"kcub1", {0, key::kLeft}},   {"kcuf1", {0, key::kRight}},
      {"kich1", {0, key::kInsert}}, {"kdch1", {0, key::kDelete}}, {"kent", {key::kEnter, 0}},
  }};
  for (const Capability& c : kCapabilities) {
    const char* s = terminfo_string(c.name);
    if (s == nullptr || s[0] != '\x1b' || s[1] == '\0') continue;
    const bool known = std::any_of(sequences.begin(), sequences.end(),
                                   [&](const KeySequence& k) { return k.bytes == s; });
    if (!known) sequences.push_back(KeySequence{s, c.key});
  }
}

// The leave text the signal handlers write: from terminfo, as endwin would send it.
void prepare_leave_text() {
  std::string text;
  for (const char* name : {"sgr0", "cnorm", "rmcup"})
    if (const char* s = terminfo_string(name)) text += s;
  text += "\r\n";
  const std::size_t n = std::min(text.size(), g_signals.leave_text.size());
  std::memcpy(g_signals.leave_text.data(), text.data(), n);
  g_signals.leave_length = n;
}

bool locale_is_utf8() {
  return std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
}

// True when the locale can put the character on the screen in one cell.
bool locale_shows(char32_t c) {
  const auto w = static_cast<wchar_t>(c);
  if (::wcwidth(w) != 1) return false;
  std::mbstate_t state{};
  char bytes[MB_LEN_MAX];
  return std::wcrtomb(bytes, w, &state) != static_cast<std::size_t>(-1);
}

// Under the plain C locale the character handling becomes C.UTF-8 when the system has it. When
// the locale then cannot show Cyrillic, the hint goes to stderr and the program waits for Enter,
// so that the line is read before the full-screen picture covers it. Nothing is said when stdin
// or stdout is no terminal: the front end's own refusal follows.
void settle_character_locale(const char* program) {
  const char* const current = std::setlocale(LC_CTYPE, nullptr);
  if (current != nullptr && is_plain_locale(current)) std::setlocale(LC_CTYPE, "C.UTF-8");
  if (locale_shows(U'\u0416') || !::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return;
  const std::string kept = std::setlocale(LC_CTYPE, nullptr);
  const bool c_utf8 = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  std::setlocale(LC_CTYPE, kept.c_str());
  const std::string hint =
      locale_hint(program, ::nl_langinfo(CODESET),
                  deciding_locale_variable(std::getenv("LC_ALL"), std::getenv("LC_CTYPE")),
                  c_utf8) +
      "\n";
  write_all(STDERR_FILENO, hint.data(), hint.size());
  char c = 0;
  ssize_t n = 0;
  do n = ::read(STDIN_FILENO, &c, 1);
  while ((n > 0 && c != '\n') || (n < 0 && errno == EINTR));
}

// The characters of an 8-bit locale's bytes 0x80-0xFF, for typed input.
std::array<char32_t, 128> eight_bit_charset() {
  std::array<char32_t, 128> out{};
  for (int b = 0x80; b <= 0xFF; ++b) {
    const wint_t w = std::btowc(b);
    out[static_cast<std::size_t>(b - 0x80)] = w == WEOF ? 0 : static_cast<char32_t>(w);
  }
  return out;
}

// How each CP866 code is drawn: its glyph when the locale shows it, else a stand-in.
struct Glyph {
  wchar_t wide = 0;   // drawn with add_wch
  chtype narrow = 0;  // else drawn with addch (an ACS character or ASCII)
};

std::array<Glyph, 256> make_glyphs() {
  std::array<Glyph, 256> glyphs{};
  for (int b = 0; b < 256; ++b) {
    Glyph& g = glyphs[static_cast<std::size_t>(b)];
    const char32_t c = cp866_glyph(static_cast<Byte>(b));
    if (locale_shows(c)) {
      g.wide = static_cast<wchar_t>(c);
    } else {
      const StandIn s = stand_in(static_cast<Byte>(b));
      g.narrow = s.acs != 0 ? NCURSES_ACS(s.acs) : static_cast<chtype>(s.ascii);
    }
  }
  return glyphs;
}

// Shown instead of the picture while the terminal is too small: in the program's language (on a
// UTF-8 terminal), then in English.
constexpr const char* kTooSmallRussian = "Окно терминала мало: %dx%d. Нужно не меньше 80x25.";
constexpr const char* kTooSmallUkrainian =
    "Вiкно термiнала замале: %dx%d. Потрiбно не менше 80x25.";
constexpr const char* kTooSmallEnglish =
    "The terminal is %dx%d; this program needs at least 80x25. Please enlarge it.";

struct ProgramEnded {
  int code;
};

struct Picture {
  std::array<Byte, kPageBytes> cells{};
  int cursor_column = 1;
  int cursor_row = 1;
  bool cursor_visible = true;
  std::uint16_t cursor_shape = kNormalCursor;
};

int cursor_visibility(const Picture& p) {
  if (!p.cursor_visible) return 0;
  const int start = (p.cursor_shape >> 8) & 0x1F;
  return start <= 2 ? 2 : 1;  // a block cursor shows as "very visible"
}

}  // namespace

// ---- the front end's state ------------------------------------------------------------------

struct Terminal::State {
  SCREEN* screen = nullptr;
  bool open = false;
  bool utf8 = true;
  ColourDepth depth = ColourDepth::kMonochrome;
  ColourPairs pairs{0};
  std::array<Glyph, 256> glyphs{};
  KeyReader keys;
  std::array<struct sigaction, NSIG> old_actions{};  // by signal number
  Picture wanted;
  Picture flushed;
  bool flushed_valid = false;  // false: the next paint draws every cell
  bool has_picture = false;
  int visibility = -1;
  ScreenLanguage language = ScreenLanguage::russian;

  void open_terminal();
  void close_terminal();
  void install_handlers();
  void restore_handlers();

  void handle_signals();
  [[noreturn]] void end_by_signal(int signo);
  void suspend();
  void leave_for_child();
  void return_from_child();
  // Writes the text of the picture, up to its last row that is not blank, on the ordinary
  // screen, so that a command interpreter starts below what the program left there (a hint
  // how to come back, for example), as it did on the program's own screen.
  void print_picture_text() const;
  // Follows the terminal's size; a change, or force, makes the next paint draw everything.
  void take_size(bool force);
  bool too_small() const { return LINES < kScreenRows || COLS < kScreenColumns; }
  void wait_for_room();
  void show_too_small();
  // Writes text from column 1 of row on, breaking it between words at the terminal's width;
  // row ends below the text.
  void add_wrapped(std::string_view text, int& row) const;
  void paint();
  void put_cell(int row, int column, Byte ch, Byte attribute);
  // Waits for the self-pipe (and stdin when keys is true) for at most timeout_ms (-1: no limit).
  void wait(int timeout_ms, bool with_keys);
  void read_keys_now();
};

namespace {

// Calls f for every signal the front end handles or ignores.
template <typename F>
void for_each_signal(F f) {
  for (int s : kEndingSignals) f(s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) f(s);
  for (int s : kDeferredSignals) f(s);
  for (int s : kFatalSignals) f(s);
  for (int s : kIgnoredSignals) f(s);
}

// Marks the program as waiting for the duration of a front-end wait.
struct WaitingScope {
  WaitingScope() : outer(g_signals.waiting) { g_signals.waiting = 1; }
  ~WaitingScope() { g_signals.waiting = outer; }
  sig_atomic_t outer;
  WaitingScope(const WaitingScope&) = delete;
  WaitingScope& operator=(const WaitingScope&) = delete;
};

}  // namespace

void Terminal::State::install_handlers() {
  auto install = [&](int signo, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    struct sigaction& old = old_actions[static_cast<std::size_t>(signo)];
    ::sigaction(signo, nullptr, &old);
    if (old.sa_handler == SIG_IGN && is_ending_signal(signo)) return;  // nohup and the like
    ::sigaction(signo, &action, nullptr);
  };
  for (int s : kEndingSignals) install(s, on_request_signal, 0);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) install(s, on_request_signal, 0);
  for (int s : kDeferredSignals) install(s, on_request_signal, SA_RESTART);
  for (int s : kFatalSignals) install(s, on_fatal_signal, 0);
  for (int s : kIgnoredSignals) install(s, SIG_IGN, 0);
}

void Terminal::State::restore_handlers() {
  for_each_signal(
      [&](int s) { ::sigaction(s, &old_actions[static_cast<std::size_t>(s)], nullptr); });
}

void Terminal::State::open_terminal() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
    throw std::runtime_error("this program needs a terminal (stdin and stdout)");
  if (g_signals.wake_read >= 0) throw std::runtime_error("the terminal is already in use");
  if (::tcgetattr(STDIN_FILENO, &g_signals.shell_modes) != 0)
    throw std::runtime_error("cannot read the terminal modes");
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot make a pipe");
  g_signals.wake_read = wake[0];
  g_signals.wake_write = wake[1];
  // Before newterm, so that curses leaves these signals to us; and before the terminal is first
  // changed, with the signals held until it is all set up: one that comes meanwhile (a Ctrl+C
  // typed at once) then finds the modes and escapes to give the terminal back.
  const sigset_t requests = request_signals();
  sigset_t unheld;
  ::sigprocmask(SIG_BLOCK, &requests, &unheld);
  install_handlers();

  const auto give_up = [&](const char* why) {
    restore_handlers();
    ::close(wake[0]);
    ::close(wake[1]);
    g_signals.wake_read = g_signals.wake_write = -1;
    ::sigprocmask(SIG_SETMASK, &unheld, nullptr);
    throw std::runtime_error(why);
  };
  // The description is looked at before newterm, which keeps memory it never gives back when it
  // refuses a terminal.
  const TerminalDescription description = describe_terminal(STDOUT_FILENO);
  if (description == TerminalDescription::kUnknown)
    give_up("cannot drive this terminal (is TERM set right?)");
  if (description == TerminalDescription::kNoCursorAddressing)
    give_up("this terminal cannot place the cursor (is TERM set right?)");
  screen = ::newterm(nullptr, stdout, stdin);
  if (screen == nullptr) give_up("cannot drive this terminal (is TERM set right?)");
  ::set_term(screen);
  const int esc_delay = esc_delay_from_environment();
  ::set_escdelay(esc_delay);
  ::cbreak();
  ::noecho();
  ::nonl();
  ::intrflush(stdscr, FALSE);
  ::typeahead(-1);
  // Ctrl+S and Ctrl+Q are keys here, not flow control; Ctrl+C and Ctrl+\ are keys too, so that a
  // stray one never ends the program and loses the student's table. Ctrl+Z still suspends.
  termios modes{};
  if (::tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    modes.c_cc[VINTR] = _POSIX_VDISABLE;
    modes.c_cc[VQUIT] = _POSIX_VDISABLE;
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
  }
  ::def_prog_mode();

  if (::has_colors()) {
    ::start_color();
    // Pair 0 is light grey on black, sent as those colours like every other pair: the
    // terminal's own colours (a light theme) never show through.
    ::assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    depth = COLORS >= 16 ? ColourDepth::kSixteen : ColourDepth::kEight;
    pairs = ColourPairs(std::min(COLOR_PAIRS, 256));
  }
  utf8 = locale_is_utf8();
  glyphs = make_glyphs();
  KeyDecoding decoding;
  decoding.utf8 = utf8;
  if (!utf8) decoding.eight_bit = eight_bit_charset();
  add_terminfo_keys(decoding.sequences);
  keys = KeyReader(std::move(decoding), esc_delay);
  prepare_leave_text();

  const char* dir = std::getenv("TMPDIR");
  std::string pattern =
      std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/lab-stderr-XXXXXX";
  const int held = ::mkstemp(pattern.data());
  if (held >= 0) {
    ::unlink(pattern.c_str());
    ::fcntl(held, F_SETFD, FD_CLOEXEC);
    g_signals.real_stderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    g_signals.held_stderr = g_signals.real_stderr >= 0 ? held : -1;
    if (g_signals.held_stderr < 0) ::close(held);
  }
  hold_stderr();
  g_signals.full_screen = 1;
  open = true;
  take_size(true);
  ::sigprocmask(SIG_SETMASK, &unheld, nullptr);
}

void Terminal::State::close_terminal() {
  if (!open) return;
  open = false;
  sigset_t all, previous;
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &previous);
  g_signals.full_screen = 0;
  ::endwin();
  ::delscreen(screen);
  screen = nullptr;
  std::fflush(stdout);
  release_stderr();
  if (g_signals.held_stderr >= 0) ::close(g_signals.held_stderr);
  if (g_signals.real_stderr >= 0) ::close(g_signals.real_stderr);
  g_signals.held_stderr = g_signals.real_stderr = -1;
  restore_handlers();
  ::close(g_signals.wake_read);
  ::close(g_signals.wake_write);
  g_signals.wake_read = g_signals.wake_write = -1;
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void Terminal::State::handle_signals() {
  unsigned char buffer[64];
  ssize_t n;
  while ((n = ::read(g_signals.wake_read, buffer, sizeof buffer)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      const int signo = buffer[i];
      if (signo == SIGWINCH) {
        take_size(false);
      } else if (signo == SIGTSTP) {
        suspend();
      } else if (is_ending_signal(signo)) {
        end_by_signal(signo);
      }
    }
  }
}

void Terminal::State::end_by_signal(int signo) {
  close_terminal();
  die_of(signo);
  std::_Exit(128 + signo);
}

void Terminal::State::leave_for_child() {
  ::def_prog_mode();
  ::endwin();
  g_signals.full_screen = 0;
  std::fflush(stdout);
  release_stderr();
}

void Terminal::State::return_from_child() {
  hold_stderr();
  ::reset_prog_mode();
  g_signals.full_screen = 1;
  take_size(true);
  paint();
}

void Terminal::State::print_picture_text() const {
  if (!has_picture) return;
  std::string text;
  std::string rows;
  for (int row = 0; row < kScreenRows; ++row) {
    std::string line;
    std::size_t kept = 0;  // bytes of line up to its last non-blank character
    for (int column = 0; column < kScreenColumns; ++column) {
      const Byte ch = wanted.cells[static_cast<std::size_t>(row * kScreenColumns + column) * 2];
      const Glyph& glyph = glyphs[ch];
      if (glyph.wide != 0 && glyph.wide != L' ') {
        char bytes[MB_LEN_MAX];
        std::mbstate_t state{};
        const std::size_t n = std::wcrtomb(bytes, glyph.wide, &state);
        if (n == static_cast<std::size_t>(-1)) {
          line += '?';
        } else {
          line.append(bytes, n);
        }
        kept = line.size();
      } else if (glyph.wide == 0 && (glyph.narrow & A_ALTCHARSET) == 0 &&
                 (glyph.narrow & A_CHARTEXT) > ' ' && (glyph.narrow & A_CHARTEXT) < 0x7F) {
        line += static_cast<char>(glyph.narrow & A_CHARTEXT);
        kept = line.size();
      } else {
        line += ' ';  // a blank, or a line-drawing stand-in that only curses can draw
      }
    }
    line.resize(kept);
    rows += line + "\n";
    if (kept > 0) {
      text += rows;
      rows.clear();
    }
  }
  write_all(STDOUT_FILENO, text.data(), text.size());
}

void Terminal::State::suspend() {
  leave_for_child();
  struct sigaction ours {};
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &ours);
  ::kill(0, SIGTSTP);  // stops here (the whole job, as the shell expects) until SIGCONT
  ::sigaction(SIGTSTP, &ours, nullptr);
  return_from_child();
}

void Terminal::State::take_size(bool force) {
  winsize size{};
  const bool changed = ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
                       size.ws_col > 0 && (size.ws_row != LINES || size.ws_col != COLS);
  if (changed) ::resize_term(size.ws_row, size.ws_col);
  if (changed || force) {
    ::clearok(curscr, TRUE);
    flushed_valid = false;
  }
}

void Terminal::State::add_wrapped(std::string_view text, int& row) const {
  // Characters, not bytes: a UTF-8 continuation byte takes no column.
  const auto width = [](std::string_view t) {
    return static_cast<int>(std::count_if(
        t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  };
  std::string current;
  const auto flush = [&] {
    if (row < LINES) ::mvwaddnstr(stdscr, row, 0, current.data(), static_cast<int>(current.size()));
    ++row;
    current.clear();
  };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    if (!current.empty() && width(current) + 1 + width(word) > COLS) flush();
    if (!current.empty()) current += ' ';
    current += word;  // a word longer than the row is cut by the terminal's edge
    start = end + 1;
  }
  if (!current.empty()) flush();
}

void Terminal::State::show_too_small() {
  ::werase(stdscr);
  ::wattrset(stdscr, A_NORMAL);
  char line[160];
  int row = 0;
  if (utf8) {
    std::snprintf(line, sizeof line,
                  language == ScreenLanguage::ukrainian ? kTooSmallUkrainian : kTooSmallRussian,
                  COLS, LINES);
    add_wrapped(line, row);
  }
  std::snprintf(line, sizeof line, kTooSmallEnglish, COLS, LINES);
  add_wrapped(line, row);
  ::curs_set(0);
  visibility = 0;
  ::wrefresh(stdscr);
}

// Keys typed meanwhile are kept for later; a terminal that goes away ends the program as at any
// other wait (also when no SIGHUP comes, as under nohup).
void Terminal::State::wait_for_room() {
  WaitingScope waiting;
  while (too_small()) {
    show_too_small();
    wait(-1, true);
    handle_signals();
  }
}

void Terminal::State::put_cell(int row, int column, Byte ch, Byte attribute) {
  const CellStyle style = cell_style(attribute, depth);
  attr_t video = A_NORMAL;
  if (style.bold) video |= A_BOLD;
  if (style.reverse) video |= A_REVERSE;
  if (style.blink) video |= A_BLINK;
  short pair = 0;
  if (depth != ColourDepth::kMonochrome) {
    const ColourPairs::Choice choice = pairs.pair_for(style.foreground, style.background);
    if (choice.is_new)
      ::init_pair(static_cast<short>(choice.pair), static_cast<short>(style.foreground),
                  static_cast<short>(style.background));
    if (choice.add_bold) video |= A_BOLD;
    pair = static_cast<short>(choice.pair);
  }
  const Glyph& glyph = glyphs[ch];
  if (glyph.wide != 0) {
    const wchar_t text[2] = {glyph.wide, L'\0'};
    cchar_t cell{};
    ::setcchar(&cell, text, video, pair, nullptr);
    ::mvwadd_wch(stdscr, row, column, &cell);
  } else {
    ::mvwaddch(stdscr, row, column, glyph.narrow | video | COLOR_PAIR(pair));
  }
}

void Terminal::State::paint() {
  if (!has_picture) return;
  if (too_small()) wait_for_room();
  if (!flushed_valid) ::werase(stdscr);
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const std::size_t i = static_cast<std::size_t>(row * kScreenColumns + column) * 2;
      if (flushed_valid && wanted.cells[i] == flushed.cells[i] &&
          wanted.cells[i + 1] == flushed.cells[i + 1])
        continue;
      put_cell(row, column, wanted.cells[i], wanted.cells[i + 1]);
    }
  }
  const int v = cursor_visibility(wanted);
  if (v != visibility) {
    ::curs_set(v);
    visibility = v;
  }
  ::wmove(stdscr, std::clamp(wanted.cursor_row, 1, kScreenRows) - 1,
          std::clamp(wanted.cursor_column, 1, kScreenColumns) - 1);
  ::wrefresh(stdscr);
  flushed = wanted;
  flushed_valid = true;
}

void Terminal::State::wait(int timeout_ms, bool with_keys) {
  pollfd fds[2] = {{g_signals.wake_read, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  const int n = ::poll(fds, with_keys ? 2 : 1, timeout_ms);
  if (n > 0 && with_keys && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) read_keys_now();
}

void Terminal::State::read_keys_now() {
  char buffer[256];
  const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (n > 0) {
    keys.feed(std::string_view(buffer, static_cast<std::size_t>(n)), now_ms());
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    end_by_signal(SIGHUP);  // the terminal went away
  }
}

// ---- Terminal -------------------------------------------------------------------------------

Terminal::Terminal() : state_(std::make_unique<State>()) {
  state_->open_terminal();
}

Terminal::~Terminal() {
  close();
}

void Terminal::set_language(ScreenLanguage language) {
  state_->language = language;
}

void Terminal::close() {
  state_->close_terminal();
}

void Terminal::show(const ScreenView& view) {
  State& s = *state_;
  if (!s.open) return;
  s.handle_signals();
  if (view.cells != nullptr) std::copy_n(view.cells, kPageBytes, s.wanted.cells.begin());
  s.wanted.cursor_column = view.cursor_column;
  s.wanted.cursor_row = view.cursor_row;
  s.wanted.cursor_visible = view.cursor_visible;
  s.wanted.cursor_shape = view.cursor_shape;
  s.has_picture = true;
  s.paint();
}

KeyCode Terminal::next_key() {
  State& s = *state_;
  if (!s.open) return KeyCode{key::kEsc, 0};
  WaitingScope waiting;
  for (;;) {
    s.handle_signals();
    if (!s.flushed_valid) s.paint();
    s.keys.tick(now_ms());
    if (s.keys.has_key()) return s.keys.take();
    int timeout = -1;
    if (const auto deadline = s.keys.deadline_ms())
      timeout = static_cast<int>(std::clamp(*deadline - now_ms(), 0LL, 10000LL));
    s.wait(timeout, true);
  }
}

bool Terminal::key_waiting() {
  State& s = *state_;
  if (!s.open) return false;
  s.handle_signals();
  if (!s.flushed_valid) s.paint();
  s.keys.tick(now_ms());
  if (!s.keys.has_key()) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, 0) > 0) s.read_keys_now();
    s.keys.tick(now_ms());
  }
  return s.keys.has_key();
}

void Terminal::tone(int hz) {
  if (state_->open && hz > 0) ::beep();
}

void Terminal::sleep_ms(int ms) {
  State& s = *state_;
  if (!s.open) return;
  WaitingScope waiting;
  const long long end = now_ms() + std::max(ms, 0);
  for (long long left = end - now_ms(); left > 0; left = end - now_ms()) {
    s.handle_signals();
    if (!s.flushed_valid) s.paint();
    s.wait(static_cast<int>(std::min(left, 10000LL)), false);
  }
  s.handle_signals();
}

long long Terminal::clock_ms() const {
  return now_ms();
}

int Terminal::run_shell() {
  State& s = *state_;
  if (!s.open) return -1;
  const char* shell = std::getenv("SHELL");
  if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
  s.leave_for_child();
  s.print_picture_text();

  struct sigaction ignore {
  }, old_int{}, old_quit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &old_int);
  ::sigaction(SIGQUIT, &ignore, &old_quit);
  int failed[2] = {-1, -1};  // the child reports a failed exec through it
  const bool have_pipe = ::pipe2(failed, O_CLOEXEC) == 0;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The interpreter gets the signals as the program found them (SIGINT and SIGQUIT ignored
    // above are put back too).
    s.restore_handlers();
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execl(shell, shell, static_cast<char*>(nullptr));
    const int error = errno;
    if (have_pipe) write_all(failed[1], reinterpret_cast<const char*>(&error), sizeof error);
    ::_exit(127);
  }
  int result = -1;
  if (have_pipe) ::close(failed[1]);
  if (pid > 0) {
    int status = 0;
    pid_t waited;
    do waited = ::waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    int error = 0;
    const bool exec_failed = have_pipe && ::read(failed[0], &error, sizeof error) > 0;
    if (waited == pid && !exec_failed && WIFEXITED(status)) result = WEXITSTATUS(status);
  }
  if (have_pipe) ::close(failed[0]);
  ::sigaction(SIGINT, &old_int, nullptr);
  ::sigaction(SIGQUIT, &old_quit, nullptr);
  // An interactive shell may have kept the foreground for its own process group.
  struct sigaction old_ttou {};
  ::sigaction(SIGTTOU, &ignore, &old_ttou);
  ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
  ::sigaction(SIGTTOU, &old_ttou, nullptr);
  s.return_from_child();
  return result;
}

void Terminal::end_program(int code) {
  if (end_by_unwinding_) throw ProgramEnded{code};
  close();
  std::exit(code);
}

int run_on_terminal(const std::function<void(Console&)>& program, ScreenLanguage language) {
  // Messages name the program as it was started, as GNU programs do.
  const char* const name = program_invocation_short_name;
  std::setlocale(LC_ALL, "");
  settle_character_locale(name);
  std::optional<Terminal> terminal;
  try {
    terminal.emplace();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    return 1;
  }
  terminal->set_language(language);
  terminal->end_by_unwinding_ = true;
  std::string error;
  int code = 0;
  try {
    Console console(*terminal);
    program(console);
  } catch (const ProgramEnded& ended) {
    code = ended.code;
  } catch (const std::exception& e) {
    error = e.what();
    code = 1;
  } catch (...) {
    error = "unknown exception";
    code = 1;
  }
  terminal->close();
  if (!error.empty()) std::fprintf(stderr, "%s: error: %s\n", name, error.c_str());
  return code;
}

}  // namespace platform
