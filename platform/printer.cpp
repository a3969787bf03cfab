#include "platform/printer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.hpp"

namespace platform {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Opens the printer file for appending without waiting for a reader (a pipe nobody reads fails
// with ENXIO). The writes do not block either: a full pipe or a busy device is waited for, up to
// a limit, in send(). A link under the name is followed only where it is safe; the file opened is
// the one checked (no link swapped in meanwhile). The descriptor in fd; 0 or the error.
int open_printer_file(int& fd) {
  LinkEnd end;
  if (const int error = follow_links_safely(kPrinterFile, end); error != 0) return error;
  const int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
  fd = ::open(end.path.c_str(), end.file ? flags : flags | O_CREAT, 0666);
  if (fd < 0) return errno != 0 ? errno : EIO;
  struct stat opened {};
  if (fstat(fd, &opened) != 0 ||
      (end.file && (opened.st_dev != end.file->st_dev || opened.st_ino != end.file->st_ino))) {
    close(fd);
    fd = -1;
    return EACCES;
  }
  return 0;
}

}  // namespace

Printer::~Printer() {
  if (fd_ >= 0) close(fd_);
}

int Printer::begin_printout() {
  if (printouts_++ == 0) {
    open_error_ = open_printer_file(fd_);
    struct stat st {};
    gathering_ = open_error_ == 0 && fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    gathered_.clear();
  }
  return open_error_;
}

int Printer::end_printout() {
  if (printouts_ == 0 || --printouts_ > 0 || fd_ < 0) return 0;
  int error = gathering_ ? send(gathered_) : 0;
  if (close(fd_) != 0 && error == 0 && errno != EINTR) error = errno;
  fd_ = -1;
  gathered_.clear();
  return error;
}

int Printer::put(std::string_view bytes) {
  if (fd_ < 0) return open_error_ != 0 ? open_error_ : EBADF;
  if (!gathering_) return send(bytes);
  gathered_.append(bytes);
  return 0;
}

// Writes all the bytes; one write() for a file (more only when it takes part of them).
int Printer::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return errno != 0 ? errno : EIO;
      // A spooler that stopped reading, or a printer that stays busy: given up after the limit.
      pollfd ready{fd_, POLLOUT, 0};
      const int polled = ::poll(&ready, 1, stall_limit_ms_);
      if (polled == 0) return EAGAIN;
      if (polled < 0 && errno != EINTR) return errno;
      continue;
    }
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int Printer::write(std::string_view bytes) {
  Printout printout(*this);
  printout.write(bytes);
  return printout.end();
}

int Printer::write_line(std::string_view bytes) {
  Printout printout(*this);
  printout.write_line(bytes);
  return printout.end();
}

Printout::Printout(Printer& printer) : printer_(printer), error_(printer.begin_printout()) {}

Printout::~Printout() {
  end();
}

int Printout::write(std::string_view bytes) {
  if (error_ == 0) error_ = printer_.put(bytes);
  return error_;
}

int Printout::write_line(std::string_view bytes) {
  if (const int error = write(bytes); error != 0) return error;
  return write(kLineEnd);
}

int Printout::end() {
  if (ended_) return error_;
  ended_ = true;
  const int error = printer_.end_printout();
  if (error_ == 0) error_ = error;
  return error_;
}

}  // namespace platform
