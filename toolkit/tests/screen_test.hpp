// What the toolkit tests share: a headless machine with its console, and helpers that build
// expected screen rows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/headless.hpp"

namespace toolkit::testing {

using platform::Byte;
using platform::Console;
using platform::Screen;

// text repeated n times (UTF-8 pieces such as "─").
inline std::string repeat(std::string_view text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

inline std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// An attribute as two hex digits, background then foreground, as Screen::dump shows it.
inline std::string hex(Byte attribute) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {kDigits[attribute >> 4], kDigits[attribute & 15]};
}

// The attributes of columns first … last of a row, in that form.
inline std::string attributes(const Screen& s, int row, int first, int last) {
  std::string out;
  for (int c = first; c <= last; ++c) out += hex(s.attribute(c, row));
  return out;
}

// n cells of one attribute in that form.
inline std::string attribute_run(Byte attribute, int n) {
  return repeat(hex(attribute), n);
}

class ScreenTest : public ::testing::Test {
 protected:
  platform::HeadlessMachine m;
  Console& c = m.console;
  Screen screen() const { return m.screen(); }
  // Fills page 0 with a marker character in light grey on black, so that anything drawn,
  // scrolled or left alone shows.
  void fill_page_with(char marker) {
    auto page = c.page(0);
    for (std::size_t i = 0; i < page.size(); i += 2) {
      page[i] = static_cast<Byte>(marker);
      page[i + 1] = 0x07;
    }
  }
};

}  // namespace toolkit::testing
