// Runs the whole of vs1emu headless from a key script in a scratch directory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless.hpp"
#include "vs1emu/screens/shell.hpp"

namespace vs1emu::testing {

struct Vs1Run {
  platform::HeadlessMachine machine;
  platform::RunResult result;

  // Writes files into the scratch directory before the run, e.g. the help file.
  explicit Vs1Run(std::string_view script) : machine(script) {}
  Vs1Run& run() {
    result = machine.run(run_vs1emu);
    return *this;
  }
  platform::Screen screen() const { return machine.screen(); }
};

// Text (UTF-8) followed by blanks up to width characters.
inline std::string padded(std::string_view text, std::size_t width) {
  std::size_t length = 0;
  for (const char c : text) length += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  return std::string(text) + std::string(width > length ? width - length : 0, ' ');
}

// Rows 10-16, columns 7-73, of the warning window asking question (with its "?(y/n,д/н): ")
// under message, with answer typed after the question.
inline std::vector<std::string> warning_question_rows(std::string_view message,
                                                      std::string_view question,
                                                      std::string_view answer = "") {
  std::string border;
  for (int i = 0; i < 24; ++i) border += "═";
  const std::string blank = "║" + std::string(65, ' ') + "║";
  return {
      "╔" + border + " Предупреждение " + border + "═╗",
      blank,
      "║" + padded(" " + std::string(message), 65) + "║",
      blank,
      "║" + padded(std::string(20, ' ') + std::string(question) + std::string(answer), 65) + "║",
      blank,
      "╚" + border + std::string("════════════════") + border + "═╝",
  };
}

// The window of warning_question_rows stands on the screen, the cursor after the answer.
inline void expect_question_window(const platform::Screen& s,
                                   const std::vector<std::string>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = 10 + static_cast<int>(i);
    EXPECT_EQ(s.text(7, r, 67), rows[i]) << "row " << r << "\n" << s.dump();
  }
  for (int c = 32; c <= 47; ++c) EXPECT_EQ(s.attribute(c, 10), 0x70) << "the title";
  EXPECT_TRUE(s.cursor_visible);
  EXPECT_EQ(s.cursor_row, 14);
}

}  // namespace vs1emu::testing
