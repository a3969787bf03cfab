// The real terminal front end (ncursesw): shows page 0 on the terminal, reads keys as DOS codes,
// and gives the terminal back as it was found on every way out.
//
// Output keeps the last flushed picture and draws only the cells that changed; a resize, the
// return from the command interpreter or from Ctrl+Z redraw everything. A terminal smaller than
// 80x25 shows a message instead, and the program waits (keys stay queued, a terminal that goes
// away ends it) until it is enlarged.
//
// Signals: every signal whose default action ends the process ends the program with the
// terminal restored (then the signal is raised again, so the parent sees it): SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGPWR,
// SIGSTKFLT and the real-time signals; SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP and
// SIGSYS restore the terminal before the default action. SIGPIPE and SIGXFSZ are ignored, so that
// writing to a closed pipe or past the file-size limit fails with an error (EPIPE, EFBIG) the
// program reports. A signal ignored when the program started (nohup) stays ignored. SIGTSTP
// suspends and the picture comes back on resume; SIGWINCH resizes. The handlers are in place, and
// the signals held, before the terminal is first changed. Handlers only record the signal (or,
// when the program cannot be reached, restore the tty with async-signal-safe calls).
//
// Text written to stderr in full-screen mode is held in a temporary file and shown once the
// terminal is back in normal mode.
//
// The Esc delay is 25 ms, or the ESCDELAY environment variable (milliseconds) as for curses.
#pragma once

#include <functional>
#include <memory>

#include "platform/console.hpp"
#include "platform/frontend.hpp"

namespace platform {

// The language of a program's screens, in which the front end's own messages speak too (next to
// English): Russian, or Ukrainian written with the Latin letter i, as the programs write it.
enum class ScreenLanguage { russian, ukrainian };

class Terminal final : public Frontend {
 public:
  // Takes over the terminal (stdin and stdout). Only one Terminal may exist at a time. Throws
  // std::runtime_error when stdin or stdout is not a terminal curses can drive.
  Terminal();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // The language of the message shown while the terminal is too small; Russian at first.
  void set_language(ScreenLanguage language);

  // Gives the terminal back as it was found and shows what was written to stderr meanwhile.
  // Calling it again does nothing; the front end must not be used afterwards.
  void close();

  // Frontend
  void show(const ScreenView& view) override;
  KeyCode next_key() override;
  bool key_waiting() override;
  void tone(int hz) override;
  void sleep_ms(int ms) override;
  long long clock_ms() const override;
  int run_shell() override;
  // Inside run_on_terminal: unwinds the program and run_on_terminal returns the code.
  // Otherwise: restores the terminal and exits the process with the code.
  [[noreturn]] void end_program(int code) override;

  struct State;

 private:
  friend int run_on_terminal(const std::function<void(Console&)>& program, ScreenLanguage language);
  std::unique_ptr<State> state_;
  bool end_by_unwinding_ = false;
};

// Runs a program on the real terminal: sets the locale from the environment (the plain C locale's
// character handling becoming C.UTF-8 when the system has it; a locale that cannot show Cyrillic
// gets a one-line hint on stderr and a wait for Enter first), takes the terminal over, makes the
// Console, runs the program, and restores the terminal however it ends. Returns the exit code: 0
// when the program returns, the code given to Console::exit, 1 after an uncaught exception (its
// message shown once the terminal is restored) or when there is no usable terminal; messages on
// stderr begin with the program's name. A signal that ends the program is raised again after the
// restore. The front end's own screen messages speak the program's language and English.
int run_on_terminal(const std::function<void(Console&)>& program,
                    ScreenLanguage language = ScreenLanguage::russian);

}  // namespace platform
