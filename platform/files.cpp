#include "platform/files.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// The file a save replaces: path itself, or the file its chain of symbolic links ends at (which
// need not exist yet), so that the link stays a link. 0, or ELOOP for a chain without an end.
int followed_links(std::string path, std::string& followed) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    const std::filesystem::path link(path);
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(link, ec))) {
      followed = path;
      return 0;
    }
    const std::filesystem::path next = std::filesystem::read_symlink(link, ec);
    if (ec) return ec.value();
    path = next.is_absolute() ? next.string() : (link.parent_path() / next).string();
  }
  return ELOOP;
}

// Whether a save may replace the file: one that does not exist yet, or a regular file the user may
// write. A file without any write permission is read-only even for root, as on DOS; a directory,
// device or pipe under the name is never replaced. 0, or the error to report.
int replaceable(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  if ((st.st_mode & 0222) == 0) return EACCES;
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  return 0;
}

// The replacing file gets the replaced one's permissions (and its owner and group where the user
// may give them), or those a newly created file would get. 0, or the error.
int keep_owner_and_mode(int fd, const std::string& path) {
  struct stat st {};
  mode_t mode = 0;
  if (stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
    [[maybe_unused]] const int ignored = fchown(fd, st.st_uid, st.st_gid);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  return fchmod(fd, mode) == 0 ? 0 : errno;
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

int save_file_atomically(std::string_view name, std::string_view content) {
  std::string target;
  if (const int error = followed_links(resolve_file_name(name), target); error != 0) return error;
  if (const int error = replaceable(target); error != 0) return error;
  // From the temporary file's creation to its rename or removal, a signal that would end the
  // program waits, so that no temporary file is left behind.
  const SignalsHeld held;
  std::string temporary = target + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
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
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) unlink(temporary.c_str());
  return error;
}

}  // namespace platform
