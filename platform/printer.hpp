// The printer at LPT1: a byte stream appended to the file "lpt1.prn" in the current directory,
// opened on first use. Every byte passes unchanged.
#pragma once

#include <cstdio>
#include <string_view>

namespace platform {

inline constexpr const char* kPrinterFile = "lpt1.prn";

class Printer {
 public:
  Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  ~Printer();
  // Writes the bytes; 0 when they reached the printer, otherwise an error number (errno).
  int write(std::string_view bytes);
  // Writes the bytes and CR LF.
  int write_line(std::string_view bytes);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace platform
