// Runs the whole of partimop headless from a key script in a scratch directory, and reads its
// screens back as rows of text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "partimop/screens/shell.hpp"
#include "platform/cp866.hpp"
#include "platform/headless.hpp"
#include "toolkit/tests/screen_test.hpp"

namespace partimop::testing {

using platform::Screen;
using toolkit::testing::attribute_run;
using toolkit::testing::attributes;
using toolkit::testing::blanks;
using toolkit::testing::repeat;

struct PartimopRun {
  platform::HeadlessMachine machine;
  platform::RunResult result;

  // Write files into the scratch directory (machine.directory) before run().
  explicit PartimopRun(std::string_view script) : machine(script) {}
  PartimopRun& run() {
    result = machine.run(run_partimop);
    return *this;
  }
  platform::Screen screen() const { return machine.screen(); }
  const std::vector<platform::Screen>& waits() const {
    return machine.frontend.screens_at_key_waits();
  }
  const std::vector<int>& tones() const { return machine.frontend.tones(); }
  // The screen at the key wait after the keys of the script's first part: what a person saw
  // when they had typed exactly those keys.
  const platform::Screen& after(std::string_view keys) const {
    return waits().at(platform::parse_keys(keys).size());
  }
};

// The keys that pass the title screen.
inline constexpr std::string_view kPastTitle = "<Space>";

// The keys from main item `from` to item `to` (Right, wrapping after QUIT), then Enter.
inline std::string choose(int from, int to) {
  std::string keys;
  for (int i = from; i != to; i = i == 7 ? 1 : i + 1) keys += "<Right>";
  return keys + "<Enter>";
}

inline std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Rows top … bottom, columns left … right of a screen, trailing blanks cut, trailing empty rows
// left out: what a person reads in that rectangle.
inline std::vector<std::string> rows_of(const Screen& s, int left, int top, int right, int bottom) {
  std::vector<std::string> rows;
  for (int r = top; r <= bottom; ++r) rows.push_back(rtrim(s.text(left, r, right - left + 1)));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// The inside of the work window, (2, 5)-(79, 22).
inline std::vector<std::string> work_rows(const Screen& s) {
  return rows_of(s, 2, 5, 79, 22);
}

// A file in CP866 with CR LF line ends, from UTF-8 lines.
inline std::string dos_text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return platform::utf8_to_cp866(text);
}

// Typed lines, each ended by Enter.
inline std::string typed(const std::vector<std::string>& lines) {
  std::string keys;
  for (const std::string& line : lines) keys += line + "<Enter>";
  return keys;
}

// The listing prompt of LM and LR on row 2 and the confirmation on row 18 of the work window.
inline const std::string kListingPrompt = blanks(11) + "        Е:eкран    Р:принтер    F10:меню";
inline const std::string kConfirm = blanks(29) + " ВIРНО Y/N ?";

// 18 rows of the work window: the given ones, then empty rows up to row 17, then row 18.
inline std::vector<std::string> with_last_row(std::vector<std::string> rows,
                                              const std::string& last) {
  rows.resize(17);
  rows.push_back(last);
  return rows;
}

}  // namespace partimop::testing
