// Expected screen rows for the headless tests of the programs that use the menu shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace menushell::testing {

// A row of 80 cells over a fill, with UTF-8 texts laid on it at columns.
class Row {
 public:
  explicit Row(std::string_view fill = " ") : cells_(80, std::string(fill)) {}
  Row& at(int column, std::string_view utf8) {
    std::size_t i = 0;
    for (int c = column; i < utf8.size() && c <= 80; ++c) {
      std::size_t n = 1;
      while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
      cells_[static_cast<std::size_t>(c - 1)] = std::string(utf8.substr(i, n));
      i += n;
    }
    return *this;
  }
  std::string str() const {
    std::string out;
    for (const std::string& c : cells_) out += c;
    return out;
  }

 private:
  std::vector<std::string> cells_;
};

}  // namespace menushell::testing
