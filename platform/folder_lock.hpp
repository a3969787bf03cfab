// A lock a running program holds on the folder it works in, so that a second copy started there can
// tell that the first one is still open.
#pragma once

#include <string_view>

namespace platform {

// A lock on a file in the current directory, held from take() until the object is destroyed or the
// process ends in any way (the kernel drops it with the process, so a crash leaves no stale lock).
// Every copy holds a shared lock on the file, so copies never wait for one another; a copy sees
// the others by asking whether anyone else holds one. A file that cannot be opened or created (a
// read-only folder, a directory or a symbolic link under the name), a file system without locks and
// the web build give a lock that sees no one: the program goes on as if it were alone.
class FolderLock {
 public:
  FolderLock() = default;
  // Opens the file name, creating it empty when missing, and locks it.
  static FolderLock take(std::string_view name);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // Whether another copy (another process, or another lock taken in this one) held the lock when
  // this one was taken.
  bool other_copy_open() const { return other_copy_open_; }

 private:
  int fd_ = -1;
  bool other_copy_open_ = false;
};

}  // namespace platform
