#include "platform/files.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// The folder a path stands in, as a path to it.
std::string folder_of(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Whether a save may replace the file: one that does not exist yet, or a regular file the user may
// write. A file without any write permission is read-only even for root, as on DOS; a directory,
// device or pipe under the name is never replaced. 0, or the error to report.
int replaceable(const LinkEnd& end) {
  if (!end.file) return 0;
  const mode_t mode = end.file->st_mode;
  if (S_ISDIR(mode)) return EISDIR;
  if (!S_ISREG(mode)) return EINVAL;
  if ((mode & 0222) == 0) return EACCES;
  if (faccessat(AT_FDCWD, end.path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  return 0;
}

// The replacing file gets the replaced one's permissions (and its owner and group where the user
// may give them), or those a newly created file would get. 0, or the error.
int keep_owner_and_mode(int fd, const LinkEnd& end) {
  mode_t mode = 0;
  if (end.file) {
    mode = end.file->st_mode & 07777;
    [[maybe_unused]] const int ignored = fchown(fd, end.file->st_uid, end.file->st_gid);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  return fchmod(fd, mode) == 0 ? 0 : errno;
}

constexpr std::string_view kTemporaryEnding = ".XXXXXX";

// Whether entry is a name mkstemp() makes for a temporary file of the file named base.
bool is_temporary_name(std::string_view entry, std::string_view base) {
  if (entry.size() != base.size() + kTemporaryEnding.size() || !entry.starts_with(base) ||
      entry[base.size()] != '.')
    return false;
  for (const char c : entry.substr(base.size() + 1))
    if (!(('0' <= c && c <= '9') || ('A' <= c && c <= 'Z') || ('a' <= c && c <= 'z'))) return false;
  return true;
}

// Removes the temporary file at path when it is a regular file that no save holds locked, and
// still the file that was locked when it is removed.
void remove_if_stale(const std::string& path) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDONLY | kFlags);
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | kFlags);  // a write-only one
  if (fd < 0) return;
  struct stat opened {
  }, named{};
  if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino)
    unlink(path.c_str());
  close(fd);
}

// The stale temporary files of saves of the file at path (see remove_stale_temporaries).
void remove_stale_temporaries_of(const std::string& path) {
  const std::string folder = folder_of(path);
  const std::string base = std::filesystem::path(path).filename().string();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (is_temporary_name(entry, base))
      remove_if_stale((std::filesystem::path(folder) / entry).string());
  }
}

// A new temporary file beside target, locked for as long as its descriptor is open, so that no
// other program takes it for a stale one; its name in temporary. -1 with errno set on failure.
int locked_temporary(const std::string& target, std::string& temporary) {
  constexpr int kTries = 16;
  for (int tries = 0; tries < kTries; ++tries) {
    temporary = target + std::string(kTemporaryEnding);
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // Where the file system has no locks the file stays unlocked, and no cleanup can lock it
    // either, so none removes it.
    [[maybe_unused]] const int locked = flock(fd, LOCK_EX);
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    close(fd);  // another program's cleanup took it before it was locked: another name
  }
  errno = EBUSY;
  return -1;
}

// Holds back every signal that can be held, except those of a fault in the program itself, for
// the object's life; on destruction the held ones are delivered.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigfillset(&held);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS})
      sigdelset(&held, fault);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace

std::string resolve_file_name(std::string_view name) {
  std::string wanted(name);
  std::error_code ec;
  if (std::filesystem::exists(wanted, ec)) return wanted;
  for (std::filesystem::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (strcasecmp(entry.c_str(), wanted.c_str()) == 0) return entry;
  }
  return wanted;
}

std::optional<TextFile> TextFile::open(std::string_view name, std::size_t budget) {
  const std::string path = resolve_file_name(name);
  // Only a regular file is a text file: a directory cannot be read, and a pipe or a device under
  // the name could keep the program waiting for ever. Opened without waiting, checked, then read
  // normally.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return std::nullopt;
  }
  return adopt(fd, budget);
}

std::optional<TextFile> TextFile::adopt(int fd, std::size_t budget) {
  std::FILE* f = fdopen(fd, "rb");
  if (f == nullptr) {
    close(fd);
    return std::nullopt;
  }
  return TextFile(f, budget);
}

// The stream is the TextFile's own and never shared between threads: read without its lock.
int TextFile::next_of_file() {
  const int c = getc_unlocked(file_.get());
  if (c != EOF) std::ungetc(c, file_.get());
  return c;
}

int TextFile::get() {
  if (left_ == 0) return EOF;
  const int c = getc_unlocked(file_.get());
  if (c != EOF) --left_;
  return c;
}

int TextFile::peek() {
  return left_ == 0 ? EOF : next_of_file();
}

bool TextFile::cut_short() {
  return left_ == 0 && next_of_file() != EOF;
}

bool TextFile::at_end() {
  return peek() == EOF;
}

std::optional<std::string> TextFile::read_line(std::size_t limit) {
  if (before_line_) before_line_();
  if (at_end()) return std::nullopt;
  std::string line;
  for (int c = get(); c != EOF && c != '\n'; c = get()) {
    if (c == '\r') {
      if (peek() == '\n') get();
      break;
    }
    if (line.size() < limit) line += static_cast<char>(c);
  }
  return line;
}

int follow_links_safely(std::string path, LinkEnd& end) {
  constexpr int kMostLinks = 40;
  const uid_t user = geteuid();
  std::optional<uid_t> named_by;  // the owner of the link that named path, when it is not the user
  for (int links = 0;; ++links) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      if (named_by) return EACCES;  // a planted link to a file yet to be made
      end = {path, std::nullopt};
      return 0;
    }
    if (named_by && st.st_uid != *named_by) return EACCES;
    if (!S_ISLNK(st.st_mode)) {
      end = {path, st};
      return 0;
    }
    if (links == kMostLinks) return ELOOP;
    named_by.reset();
    if (st.st_uid != user) {
      struct stat folder {};
      if (stat(folder_of(path).c_str(), &folder) != 0) return errno;
      if (folder.st_uid != st.st_uid) return EACCES;
      named_by = st.st_uid;
    }
    std::error_code ec;
    const std::filesystem::path link(path);
    const std::filesystem::path next = std::filesystem::read_symlink(link, ec);
    if (ec) return ec.value();
    path = next.is_absolute() ? next.string() : (link.parent_path() / next).string();
  }
}

int save_file_atomically(std::string_view name, std::string_view content) {
  LinkEnd target;
  if (const int error = follow_links_safely(resolve_file_name(name), target); error != 0)
    return error;
  if (const int error = replaceable(target); error != 0) return error;
  remove_stale_temporaries_of(target.path);
  // From the temporary file's creation to its rename or removal, a signal that would end the
  // program waits, so that no temporary file is left behind; one that cannot wait (a kill) leaves
  // it locked until the program is gone, and the next save or start removes it.
  const SignalsHeld held;
  std::string temporary;
  const int fd = locked_temporary(target.path, temporary);
  if (fd < 0) return errno;
  int error = keep_owner_and_mode(fd, target);
  for (std::size_t done = 0; done < content.size() && error == 0;) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno != EINTR) error = errno;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), target.path.c_str()) != 0) error = errno;
  if (error != 0) unlink(temporary.c_str());
  close(fd);  // the lock ends once the file has its name or is gone
  return error;
}

void remove_stale_temporaries(std::string_view name) {
  LinkEnd target;
  if (follow_links_safely(resolve_file_name(name), target) == 0)
    remove_stale_temporaries_of(target.path);
}

}  // namespace platform
