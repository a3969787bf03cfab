#include "platform/files.hpp"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// The permissions a replaced file keeps, or those a newly created file would get.
mode_t new_file_mode(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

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

std::optional<TextFile> TextFile::open(std::string_view name) {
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
  std::FILE* f = fdopen(fd, "rb");
  if (f == nullptr) {
    close(fd);
    return std::nullopt;
  }
  return TextFile(f);
}

int TextFile::get() {
  return std::fgetc(file_.get());
}

int TextFile::peek() {
  const int c = std::fgetc(file_.get());
  if (c != EOF) std::ungetc(c, file_.get());
  return c;
}

bool TextFile::at_end() {
  return peek() == EOF;
}

std::optional<std::string> TextFile::read_line(std::size_t limit) {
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
  const std::string target = resolve_file_name(name);
  std::string temporary = target + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return errno;
  int error = 0;
  if (fchmod(fd, new_file_mode(target)) != 0) error = errno;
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
