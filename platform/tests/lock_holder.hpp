// A copy of a program as the folder lock sees it, in a process of its own: a child that takes the
// lock and holds it until it is killed, as a copy that crashes would.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "platform/folder_lock.hpp"

namespace platform::testing {

class LockHolder {
 public:
  // Returns once the child holds the lock name of the current directory.
  explicit LockHolder(const std::string& name) {
    int ready[2];
    if (::pipe(ready) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      const FolderLock lock = FolderLock::take(name);
      const char held = 'h';
      if (::write(ready[1], &held, 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    const bool told = ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
    if (!told) throw std::runtime_error("the lock holder ended before it held the lock");
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  ~LockHolder() { kill(); }

  // Ends the child with SIGKILL, which no program can catch, and waits until it is gone.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace platform::testing
