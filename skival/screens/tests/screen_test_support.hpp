// Runs the whole of skival headless from a key script in a scratch directory, with helpers that
// type the usual dialogues.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless.hpp"
#include "skival/screens/shell.hpp"

namespace skival::testing {

// Keys of a session, written as a student would go through the menu. The bar remembers the
// entry chosen last, so the script does too.
class Script {
 public:
  // Enter closes the title window.
  Script() : keys_("<Enter>") {}
  // Moves the highlight right to the entry (1 InputT … 8 QuiT) and chooses it.
  Script& choose(int entry) {
    for (int i = (entry - entry_ + 8) % 8; i > 0; --i) keys_ += "<Right>";
    keys_ += "<Enter>";
    entry_ = entry;
    return *this;
  }
  Script& keys(std::string_view keys) {
    keys_ += keys;
    return *this;
  }
  // A line and Enter.
  Script& line(std::string_view text) { return keys(text).keys("<Enter>"); }
  // InputT with every answer Y: the vertex count, the forbidden vertices ("" for none), the cut
  // format.
  Script& parameters(std::string_view vertices, std::string_view forbidden,
                     std::string_view format) {
    choose(1).line(vertices).keys("y");
    if (forbidden.empty())
      keys("n");
    else
      keys("y").line(forbidden).keys("y");
    return line(format).keys("y");
  }
  // InputD: the row lines, then "@".
  Script& matrix(const std::vector<std::string>& rows) {
    choose(2);
    for (const std::string& row : rows) line(row);
    return line("@");
  }
  const std::string& text() const { return keys_; }

 private:
  std::string keys_;
  int entry_ = 1;
};

// The rows of the four-vertex example (edges 1-2 once, 1-3 twice, 2-4 once) as typed in InputD.
inline const std::vector<std::string> kFourVertexRows = {"1 2 1 3 2", "2,1,1,4,1", "3 1 2",
                                                         "4 2 1"};

struct SkivalRun {
  platform::HeadlessMachine machine;
  platform::RunResult result;

  explicit SkivalRun(std::string_view script) : machine(script) {}
  explicit SkivalRun(const Script& script) : machine(script.text()) {}
  SkivalRun& run() {
    result = machine.run(run_skival);
    return *this;
  }
  platform::Screen screen() const { return machine.screen(); }
  const std::vector<platform::Screen>& waits() const {
    return machine.frontend.screens_at_key_waits();
  }
};

// A screen row as UTF-8 without its trailing blanks.
inline std::string trimmed_line(const platform::Screen& s, int row) {
  std::string line = s.line(row);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The whole screen, written as 25 lines (trailing blanks left out), the first line break of the
// text not counted.
inline void expect_screen(const platform::Screen& s, std::string_view expected) {
  if (!expected.empty() && expected.front() == '\n') expected.remove_prefix(1);
  std::vector<std::string> rows;
  for (std::size_t start = 0; start <= expected.size();) {
    std::size_t end = expected.find('\n', start);
    if (end == std::string_view::npos) end = expected.size();
    std::string row(expected.substr(start, end - start));
    while (!row.empty() && row.back() == ' ') row.pop_back();
    rows.push_back(row);
    start = end + 1;
  }
  ASSERT_EQ(rows.size(), 25u) << "the expected screen needs 25 rows";
  for (int r = 1; r <= 25; ++r)
    EXPECT_EQ(trimmed_line(s, r), rows[static_cast<std::size_t>(r - 1)]) << "row " << r;
}

// Text of a row from a column to column 79 (inside the main frame), trailing blanks left out.
inline std::string text_from(const platform::Screen& s, int column, int row) {
  std::string text = s.text(column, row, 80 - column);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace skival::testing
