// Running one batch program as the grader does: an argument vector (no shell), a current folder,
// standard input empty, both outputs kept up to a bound, and a time limit after which the program
// is killed.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace grading {

struct RunLimits {
  std::chrono::milliseconds time{10000};
  std::size_t output_bytes = 4 << 20;  // of standard output and of standard error, each
};

struct ProcessRun {
  enum class End {
    exited,       // status holds the exit status
    signalled,    // status holds the signal that ended it
    timed_out,    // killed after the time limit
    too_much,     // killed when an output went past its bound
    interrupted,  // killed because the grader got a signal (status holds it)
    not_started,  // status holds the error number
  };
  End end = End::not_started;
  int status = 0;
  std::string out;
  std::string err;
};

// Runs argv[0] (a path; nothing is looked up in PATH) with the arguments, in folder. A signal
// that arrives on interrupt_fd (a signalfd, or -1) ends the run early.
ProcessRun run_process(const std::vector<std::string>& argv, const std::string& folder,
                       const RunLimits& limits, int interrupt_fd = -1);

// While it lives, SIGINT, SIGTERM, SIGHUP and SIGQUIT are held and arrive on fd() instead, so
// that a run can end its child and the grader can clean up before it ends with the signal.
class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
  int fd() const { return fd_; }
  // A signal that came and was not yet taken, or 0.
  int pending() const;
  // Ends the process with the signal, as its default action does.
  [[noreturn]] static void end_with(int signal);

 private:
  int fd_ = -1;
};

}  // namespace grading
