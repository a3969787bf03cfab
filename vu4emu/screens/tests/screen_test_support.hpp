// Runs the whole of vu4emu headless from a key script in a scratch directory, and reads its
// screens as a person would.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.hpp"
#include "platform/headless.hpp"
#include "vu4emu/core/table.hpp"
#include "vu4emu/screens/shell.hpp"

namespace vu4emu::testing {

// Menu items from the start (item 1 highlighted): move there and press Enter.
inline constexpr std::string_view kOpenHelp = "<Enter>";
inline constexpr std::string_view kOpenInput = "<Right><Enter>";
inline constexpr std::string_view kOpenEdit = "<Right><Right><Enter>";
inline constexpr std::string_view kOpenRun = "<Right><Right><Right><Enter>";
inline constexpr std::string_view kOpenStep = "<Right><Right><Right><Right><Enter>";
// From "Редаг", after loading "mpr.vu4" in the editor: "Лiчба" and "Крок".
inline constexpr std::string_view kLoad = "<Right><Right><Enter><F3><Esc>";
inline constexpr std::string_view kRunAfterLoad = "<Right><Enter>";
inline constexpr std::string_view kStepAfterLoad = "<Right><Right><Enter>";

struct Vu4Run {
  platform::HeadlessMachine machine;
  platform::RunResult result;

  explicit Vu4Run(std::string_view script) : machine(script) {}
  // Writes "mpr.vu4" holding the table before the run.
  Vu4Run& with_table(const SequencerTable& table) {
    machine.directory.write("mpr.vu4", table_to_file(table));
    return *this;
  }
  Vu4Run& run() {
    result = machine.run(run_vu4emu);
    return *this;
  }
  platform::Screen screen() const { return machine.screen(); }
  const std::vector<platform::Screen>& waits() const {
    return machine.frontend.screens_at_key_waits();
  }
  // The screen on which the program waited for the next key after the keys of prefix (every
  // key is read at a wait of its own).
  const platform::Screen& after(std::string_view prefix) const {
    const std::size_t k = platform::parse_keys(prefix).size();
    EXPECT_LT(k, waits().size()) << prefix;
    return waits().at(k);
  }
};

inline std::string keys(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

// s, n times.
inline std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

inline std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The 25 rows of the screen, trailing blanks left out, are exactly these (rows not given are
// blank).
inline void expect_screen(const platform::Screen& s, const std::vector<std::string>& rows) {
  ASSERT_LE(rows.size(), 25U);
  for (int r = 1; r <= 25; ++r) {
    const std::string want = r <= static_cast<int>(rows.size()) ? rows[r - 1] : "";
    EXPECT_EQ(rtrim(s.line(r)), want) << "row " << r << "\n" << s.dump();
  }
}

// Rows first … last of the screen (trailing blanks left out) are exactly these.
inline void expect_rows(const platform::Screen& s, int first,
                        const std::vector<std::string>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = first + static_cast<int>(i);
    EXPECT_EQ(rtrim(s.line(r)), rows[i]) << "row " << r << "\n" << s.dump();
  }
}

// Every cell of the screen has this attribute.
inline void expect_attribute(const platform::Screen& s, platform::Byte attribute) {
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      ASSERT_EQ(s.attribute(c, r), attribute) << "column " << c << " row " << r << "\n" << s.dump();
}

// The menu screen with item highlighted: the bar in its frame on rows 1-3, the rest blank.
inline const std::vector<std::string> kMenuRows = {
    "      ┌─────────────────────────────────────────────────────────────────┐",
    "      │Допом     Увiд      Редаг     Лiчба     Крок      Друк      Вихiд│",
    "      └─────────────────────────────────────────────────────────────────┘",
};

// Screen rows 9-13 of the program's question window: " Попередження ", the message, and the
// keys that answer it.
inline std::vector<std::string> question_rows(std::string_view message, std::string_view keys) {
  const auto inside = [](std::string_view text) {
    std::size_t length = 0;
    for (const char c : text) length += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return " │   " + std::string(text) + std::string(73 - length, ' ') + "│";
  };
  return {
      " ┌" + repeat("─", 28) + " Попередження " + repeat("─", 34) + "┐",
      inside(message),
      " │" + std::string(76, ' ') + "│",
      inside(keys),
      " └" + repeat("─", 76) + "┘",
  };
}

inline void expect_menu(const platform::Screen& s, int highlighted) {
  expect_screen(s, kMenuRows);
  for (int item = 1; item <= 7; ++item) {
    const int column = 10 * item - 2;
    const int length = item == 2 || item == 5 || item == 6 ? 4 : 5;
    for (int c = column; c < column + length; ++c)
      EXPECT_EQ(s.attribute(c, 2), item == highlighted ? 0x70 : 0x07) << "item " << item;
  }
  EXPECT_FALSE(s.cursor_visible);
}

}  // namespace vu4emu::testing
