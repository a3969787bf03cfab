#include "platform/printer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Opens the printer file for appending without waiting for a reader (a pipe nobody reads fails
// with ENXIO). The writes do not block either: a full pipe or a busy device is waited for, up to
// a limit, in put(). -1 with errno set on failure.
int open_printer_file() {
  return ::open(kPrinterFile, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
}

}  // namespace

Printer::~Printer() {
  if (fd_ >= 0) close(fd_);
}

int Printer::begin_printout() {
  if (printouts_++ == 0) {
    fd_ = open_printer_file();
    open_error_ = fd_ < 0 ? (errno != 0 ? errno : EIO) : 0;
  }
  return open_error_;
}

void Printer::end_printout() {
  if (printouts_ > 0 && --printouts_ == 0 && fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}

int Printer::put(std::string_view bytes) {
  if (fd_ < 0) return open_error_ != 0 ? open_error_ : EBADF;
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
  return printout.write(bytes);
}

int Printer::write_line(std::string_view bytes) {
  Printout printout(*this);
  return printout.write_line(bytes);
}

Printout::Printout(Printer& printer) : printer_(printer), open_error_(printer.begin_printout()) {}

Printout::~Printout() {
  printer_.end_printout();
}

int Printout::write(std::string_view bytes) {
  if (open_error_ != 0) return open_error_;
  return printer_.put(bytes);
}

int Printout::write_line(std::string_view bytes) {
  if (const int error = write(bytes); error != 0) return error;
  return write(kLineEnd);
}

}  // namespace platform
