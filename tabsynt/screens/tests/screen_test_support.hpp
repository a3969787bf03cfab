// Runs the whole of tabsynt headless from a key script in a scratch directory, with helpers for
// expected screen rows and the key sequences of the example scheme.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "menushell/tests/screen_rows.hpp"
#include "platform/cp866.hpp"
#include "platform/headless.hpp"
#include "tabsynt/screens/shell.hpp"

namespace tabsynt::testing {

using platform::Screen;

struct TabsyntRun {
  platform::HeadlessMachine machine;
  platform::RunResult result;

  explicit TabsyntRun(std::string_view script) : machine(script) {}
  TabsyntRun& run() {
    result = machine.run(run_tabsynt);
    return *this;
  }
  Screen screen() const { return machine.screen(); }
  const std::vector<Screen>& waits() const { return machine.frontend.screens_at_key_waits(); }
  // The screen at the n-th key wait from the end (1: the last one).
  const Screen& wait_from_end(std::size_t n) const { return waits()[waits().size() - n]; }
  bool ended_with(int code) const { return result.exit_code && *result.exit_code == code; }
};

using menushell::testing::Row;

// A row inside the main frame (double verticals at columns 1 and 80), text from column 2.
inline std::string framed(std::string_view text = "", int column = 2) {
  return Row().at(1, "║").at(80, "║").at(column, text).str();
}

// Rows 3-23 of the main area hold these texts from column 2, then blanks.
inline void expect_area(const Screen& s, const std::vector<std::string>& rows) {
  for (int r = 3; r <= 23; ++r) {
    const std::size_t i = static_cast<std::size_t>(r - 3);
    EXPECT_EQ(s.line(r), framed(i < rows.size() ? rows[i] : "")) << "row " << r << "\n" << s.dump();
  }
}

// The status line's 41 characters at column 20.
inline std::string status(const Screen& s) {
  return s.text(20, 25, 41);
}

// CP866 bytes with CR LF after each line, from UTF-8 lines.
inline std::string printed_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += platform::utf8_to_cp866(line) + "\r\n";
  return out;
}

// A number as the listings write it: 0-9 with a leading 0.
inline std::string two_digit_text(int v) {
  return (v >= 0 && v <= 9 ? "0" : "") + std::to_string(v);
}

// Keys: the title's Enter; moving the bar from one entry to another.
inline constexpr std::string_view kTitle = "<Enter>";
inline std::string move(int from, int to) {
  std::string keys;
  for (int i = from; i < to; ++i) keys += "<Right>";
  for (int i = from; i > to; --i) keys += "<Left>";
  return keys;
}
// Chooses an entry from the one highlighted.
inline std::string choose(int from, int to) {
  return move(from, to) + "<Enter>";
}

// The example scheme: M typed from entry 1, then UV; the bar is left on U.
inline const std::string kExampleArrays = std::string(kTitle) +
                                          "<Enter>1 0 2<Enter>2 0 3<Enter>3 4 5<Enter>4 0 1<Enter>"
                                          "5 0 1<Enter>@<Enter>" +
                                          choose(1, 2) + "1 3 1<Enter>@<Enter>";
// Then RT for a Moore automaton, through its "OK" box; the bar is left on RT.
inline const std::string kExampleMoore = kExampleArrays + choose(2, 4) + "<F2><Enter>";

}  // namespace tabsynt::testing
