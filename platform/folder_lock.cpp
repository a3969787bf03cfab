#include "platform/folder_lock.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace platform {

#ifdef __EMSCRIPTEN__

// A page runs one program in one tab; the page itself tells a second tab (the browser has no
// locks between tabs' file systems).
FolderLock FolderLock::take(std::string_view) {
  return {};
}

#else

namespace {

// Open-file-description locks belong to the open file, not to the process: two locks taken in one
// process see each other as two processes' would, and closing any other descriptor of the file
// does not drop them. A read lock needs only read permission, so a lock file made by another user
// works as well.
struct flock first_byte(short type) {
  struct flock l {};
  l.l_type = type;
  l.l_whence = SEEK_SET;
  l.l_start = 0;
  l.l_len = 1;
  return l;
}

// The lock file opened (created when missing), or -1. A symbolic link is not followed and only a
// regular file is used, so a planted name cannot make the program create or lock anything else; a
// pipe under the name is not waited for.
int open_lock_file(const std::string& name) {
  const int fd =
      ::open(name.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

FolderLock FolderLock::take(std::string_view name) {
  FolderLock lock;
  const int fd = open_lock_file(std::string(name));
  if (fd < 0) return lock;
  struct flock shared = first_byte(F_RDLCK);
  if (fcntl(fd, F_OFD_SETLK, &shared) != 0) {
    ::close(fd);
    return lock;
  }
  lock.fd_ = fd;
  // Taken first, asked after: of two copies started at the same moment, the later question sees
  // the earlier lock, so at least one of them is told.
  struct flock probe = first_byte(F_WRLCK);
  lock.other_copy_open_ = fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  return lock;
}

#endif

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), other_copy_open_(other.other_copy_open_) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    other_copy_open_ = other.other_copy_open_;
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
