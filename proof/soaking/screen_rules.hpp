// Helpers for the screen rules of a soak: a screen's rows as CP866 text (compared with the
// programs' own _cp866 texts, fast enough to check at every key wait), and the video memory past
// the 80x25 cells of every page, which no program writes.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.hpp"
#include "platform/headless.hpp"
#include "proof/soaking/soak.hpp"

namespace soak {

class ScreenRows {
 public:
  explicit ScreenRows(const platform::Screen& s) {
    for (int r = 1; r <= platform::kScreenRows; ++r) {
      std::string& text = rows_[static_cast<std::size_t>(r - 1)];
      text.resize(platform::kScreenColumns);
      for (int c = 1; c <= platform::kScreenColumns; ++c)
        text[static_cast<std::size_t>(c - 1)] = static_cast<char>(s.character(c, r));
    }
  }
  // A whole row (1-25).
  std::string_view row(int row) const { return rows_[static_cast<std::size_t>(row - 1)]; }
  // Columns from … to (1-80, inclusive) of a row.
  std::string_view part(int row, int from, int to) const {
    return this->row(row).substr(static_cast<std::size_t>(from - 1),
                                 static_cast<std::size_t>(to - from + 1));
  }
  platform::Byte at(int column, int row) const {
    return static_cast<platform::Byte>(this->row(row)[static_cast<std::size_t>(column - 1)]);
  }
  // True when the text stands in the row from the column on.
  bool holds(int column, int row, std::string_view text) const {
    return part(row, column, column + static_cast<int>(text.size()) - 1) == text;
  }
  bool blank(int row, int from = 1, int to = platform::kScreenColumns) const {
    return part(row, from, to).find_first_not_of(' ') == std::string_view::npos;
  }
  bool blank_rows(int from, int to) const {
    for (int r = from; r <= to; ++r)
      if (!blank(r)) return false;
    return true;
  }
  // The column where the text first stands in the row, 0 when it does not.
  int column_of(int row, std::string_view text) const {
    const std::size_t found = this->row(row).find(text);
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
  }

 private:
  std::array<std::string, platform::kScreenRows> rows_;
};

// "" when bytes 4000-4095 of every video page (past its cells) are still zero, else which page
// has one written.
inline std::string check_past_the_cells(const platform::Console& console) {
  const auto memory = console.video_memory();
  for (int p = 0; p < platform::kPageCount; ++p)
    for (int i = platform::kPageBytes; i < platform::kPageStride; ++i)
      if (memory[static_cast<std::size_t>(p * platform::kPageStride + i)] != 0)
        return "a byte written past the cells of video page " + std::to_string(p);
  return "";
}

// A program whose rules see the screen's rows; before them comes the rule that nothing lies past
// the cells of the video pages of the console it runs on. limits: the most work one key may take.
inline Program watched_program(
    std::string_view name, std::function<void(platform::Console&)> run,
    std::vector<std::pair<std::string, int>> keys,
    std::vector<std::pair<std::string, std::string>> files,
    std::function<std::string(const platform::Screen&, const ScreenRows&)> rules,
    const Limits& limits) {
  auto running = std::make_shared<const platform::Console*>(nullptr);
  return {
      name,
      [running, run](platform::Console& console) {
        *running = &console;
        run(console);
      },
      std::move(keys),
      std::move(files),
      [running, rules](const platform::Screen& s) {
        if (std::string broken = check_past_the_cells(**running); !broken.empty()) return broken;
        return rules(s, ScreenRows(s));
      },
      limits,
  };
}

}  // namespace soak
