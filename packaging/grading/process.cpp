/*
 * Runs a child program with its outputs caught in pipes, and turns termination signals into
 * something a poll loop can wait for. run_process spawns the child, then waits on both pipes, the
 * child's pidfd and the caller's signal descriptor until the child ends or a limit or signal cuts
 * it short; after a successful spawn it reaps the child before returning. SignalWatch supplies
 * that signal descriptor by blocking the signals, which is why the child is spawned with an empty
 * mask.
 */
#include "packaging/grading/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

extern char** environ;

namespace grading {
namespace {

sigset_t watched_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, s);
  return set;
}

// A file descriptor closed when it goes.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Setting fd_ to -1 lets run_process close an end early without the destructor closing the same
  // number again.
  void reset() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// Reads what is there now; false at the end of the stream.
bool read_available(int fd, std::string& into) {
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n > 0) {
      into.append(buffer.data(), static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && errno == EAGAIN;
  }
}

// The spawn attributes that give the child the default signal handling and an empty mask.
struct SpawnSetup {
  posix_spawn_file_actions_t actions{};
  posix_spawnattr_t attributes{};
  // The mask and ignored signals would otherwise pass through exec, leaving the child deaf to the
  // signals SignalWatch blocks. The two sets take effect only because setflags names them. The
  // folder change comes before exec, so a relative argv[0] is resolved from folder.
  SpawnSetup(const std::string& folder, int out, int err) {
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

ProcessRun run_process(const std::vector<std::string>& argv, const std::string& folder,
                       const RunLimits& limits, int interrupt_fd) {
  ProcessRun run;
  std::array<int, 2> out_pipe{-1, -1};
  std::array<int, 2> err_pipe{-1, -1};
  // Close-on-exec keeps the original pipe ends out of the child; the copies dup2 makes as 1 and 2
  // do not carry that flag. Early returns leave end at not_started, so only status needs setting.
  if (argv.empty() || pipe2(out_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    run.status = argv.empty() ? EINVAL : errno;
    return run;
  }
  Descriptor out_read(out_pipe[0]);
  Descriptor out_write(out_pipe[1]);
  if (pipe2(err_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    run.status = errno;
    return run;
  }
  Descriptor err_read(err_pipe[0]);
  Descriptor err_write(err_pipe[1]);
  // The child writes with blocking writes; only the grader's ends stay non-blocking.
  for (const int fd : {out_write.get(), err_write.get()})
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);

  std::vector<char*> args;
  // posix_spawn takes pointers to non-const characters, so the words are copied; args points into
  // them, and words must not change before the spawn.
  std::vector<std::string> words = argv;
  for (std::string& w : words) args.push_back(w.data());
  args.push_back(nullptr);
  pid_t child = -1;
  {
    SpawnSetup setup(folder, out_write.get(), err_write.get());
    // posix_spawn returns the error number itself and does not report through errno.
    const int error =
        posix_spawn(&child, args[0], &setup.actions, &setup.attributes, args.data(), environ);
    if (error != 0) {
      run.status = error;
      return run;
    }
  }
  // While the grader held a write end, its pipe would never reach the end of the stream.
  out_write.reset();
  err_write.reset();
  // A descriptor that becomes readable when the child ends (Debian 12's C library declares
  // pidfd_open without C linkage, so the system call is made directly).
  Descriptor child_fd(static_cast<int>(syscall(SYS_pidfd_open, child, 0)));

  // The steady clock keeps changes of the wall clock from stretching or shortening the limit.
  const auto deadline = std::chrono::steady_clock::now() + limits.time;
  bool out_open = true;
  bool err_open = true;
  bool child_ended = false;
  run.end = ProcessRun::End::exited;
  while (!child_ended) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.end = ProcessRun::End::timed_out;
      break;
    }
    // poll skips negative descriptors. A stream at its end would report a hang-up on every call
    // and make the loop spin, so it is replaced by -1.
    std::array<pollfd, 4> watched{{{out_open ? out_read.get() : -1, POLLIN, 0},
                                   {err_open ? err_read.get() : -1, POLLIN, 0},
                                   {child_fd.get(), POLLIN, 0},
                                   {interrupt_fd, POLLIN, 0}}};
    // After EINTR the revents fields are still 0, so the pass does nothing more and the time left
    // is worked out afresh.
    if (poll(watched.data(), watched.size(), static_cast<int>(left.count())) < 0 && errno != EINTR)
      break;
    if (watched[0].revents != 0) out_open = read_available(out_read.get(), run.out);
    if (watched[1].revents != 0) err_open = read_available(err_read.get(), run.err);
    if (run.out.size() > limits.output_bytes || run.err.size() > limits.output_bytes) {
      run.end = ProcessRun::End::too_much;
      break;
    }
    if (watched[3].revents != 0) {
      signalfd_siginfo info{};
      // Reading the record takes the signal: pending() will not report it again, and the caller
      // learns of it from status.
      if (read(interrupt_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        run.end = ProcessRun::End::interrupted;
        run.status = static_cast<int>(info.ssi_signo);
        break;
      }
    }
    // Without a pidfd (an old kernel) the end of both outputs stands for the end of the child.
    child_ended = watched[2].revents != 0 || (child_fd.get() < 0 && !out_open && !err_open);
  }
  if (!child_ended) kill(child, SIGKILL);
  int status = 0;
  // Waiting is needed after a kill as well, or the child would stay as a zombie.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (child_ended) {
    // What the child wrote before it ended is still in the pipes.
    read_available(out_read.get(), run.out);
    read_available(err_read.get(), run.err);
    if (WIFSIGNALED(status)) {
      run.end = ProcessRun::End::signalled;
      run.status = WTERMSIG(status);
    } else {
      run.status = WEXITSTATUS(status);
    }
  }
  return run;
}

// A signalfd delivers only signals that are pending, so they have to be blocked; an unblocked one
// would take its usual action instead.
SignalWatch::SignalWatch() {
  const sigset_t set = watched_signals();
  sigprocmask(SIG_BLOCK, &set, nullptr);
  fd_ = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

// A signal that is still pending is delivered at the unblocking, so a caller that wants to handle
// it must call pending() first.
SignalWatch::~SignalWatch() {
  if (fd_ >= 0) close(fd_);
  const sigset_t set = watched_signals();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// The descriptor is non-blocking, so this returns at once. Each successful call takes one signal
// away.
int SignalWatch::pending() const {
  signalfd_siginfo info{};
  if (fd_ < 0 || read(fd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) return 0;
  return static_cast<int>(info.ssi_signo);
}

// Under a SignalWatch the signal is blocked, and raise would merely leave it pending without the
// unblocking. Destructors do not run, so cleaning up comes before this call. If the raise returns,
// the exit status follows the shell's custom, for example 130 for SIGINT (2).
void SignalWatch::end_with(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace grading
