#include "platform/printer.hpp"

#include <cerrno>

namespace platform {

Printer::~Printer() {
  if (file_ != nullptr) std::fclose(file_);
}

int Printer::write(std::string_view bytes) {
  if (file_ == nullptr) {
    file_ = std::fopen(kPrinterFile, "ab");
    if (file_ == nullptr) return errno != 0 ? errno : EIO;
  }
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() ||
      std::fflush(file_) != 0) {
    const int error = errno != 0 ? errno : EIO;
    std::clearerr(file_);
    return error;
  }
  return 0;
}

int Printer::write_line(std::string_view bytes) {
  if (const int error = write(bytes); error != 0) return error;
  return write("\r\n");
}

}  // namespace platform
