// The screen rules of the shared shell (tabsynt, skival) for the random-key soak, read off the
// program's ShellTexts: the bar stands on row 1 with every name in its place in white or
// highlighted, at most one highlighted (exactly one once the title window has gone), on the
// background pattern; the status line stands at its place of row 25 on the pattern (right of it,
// what is typed at a "press Enter" line there echoes in white); with the main status shown, the
// main area's double frame is whole (but where a mode's window lies over it).
#pragma once

#include <string>

#include "menushell/menu_bar.hpp"
#include "menushell/program_shell.hpp"
#include "proof/soaking/screen_rules.hpp"

namespace menushell::soak_rules {

inline constexpr Byte kPattern = 0x80, kPatternAttribute = 0x5B;
inline constexpr Byte kWhite = 0x0F, kHighlighted = 0x70;
// The double frame of the main area.
inline constexpr Byte kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188,
                      kHorizontal = 205, kVertical = 186;

inline bool pattern(const platform::Screen& s, const soak::ScreenRows& rows, int column, int row) {
  return rows.at(column, row) == kPattern && s.attribute(column, row) == kPatternAttribute;
}

// The title window, black on light grey on (17, 8)-(62, 17).
inline bool title_shown(const platform::Screen& s) {
  return s.attribute(17, 8) == kHighlighted && s.attribute(62, 17) == kHighlighted;
}

inline std::string check_bar(const ShellTexts& shell, const platform::Screen& s,
                             const soak::ScreenRows& rows) {
  int highlighted = 0;
  int column = 1;
  for (int i = 1; i <= static_cast<int>(shell.entries.size()); ++i) {
    const std::string_view name = shell.entries[static_cast<std::size_t>(i - 1)].name;
    for (; column < entry_column(shell, i); ++column)
      if (!pattern(s, rows, column, kMenuRow)) return "the bar's background is broken";
    if (!rows.holds(column, kMenuRow, name)) return "a name of the bar out of its place";
    const Byte a = s.attribute(column, kMenuRow);
    if (a == kHighlighted)
      ++highlighted;
    else if (a != kWhite)
      return "a name of the bar neither white nor highlighted";
    for (const int end = column + static_cast<int>(name.size()); column < end; ++column)
      if (s.attribute(column, kMenuRow) != a) return "a name of the bar in two colours";
  }
  for (; column <= platform::kScreenColumns; ++column)
    if (!pattern(s, rows, column, kMenuRow)) return "the bar's background is broken";
  if (highlighted > 1) return "more than one name of the bar highlighted";
  if (highlighted == 0 && !title_shown(s)) return "no name of the bar highlighted";
  return "";
}

inline std::string check_status_line(const ShellTexts& shell, const platform::Screen& s,
                                     const soak::ScreenRows& rows) {
  const int end = shell.status_column + static_cast<int>(shell.status_width);
  for (int c = 1; c <= platform::kScreenColumns; ++c) {
    const bool status = c >= shell.status_column && c < end;
    const bool echo = c >= end && s.attribute(c, 25) == kWhite;
    if (!status && !echo && !pattern(s, rows, c, 25)) return "the background of row 25 is broken";
    if (status && s.attribute(c, 25) != kWhite) return "the status line is not white on black";
  }
  return "";
}

// A window of a mode (in other colours than the main area's white on black) over the main area.
inline bool window_over_main_area(const platform::Screen& s) {
  for (int r = 2; r <= 24; ++r)
    for (int c = 1; c <= platform::kScreenColumns; ++c)
      if (s.attribute(c, r) != kWhite) return true;
  return false;
}

// With the main status shown the main area's frame keeps its corners and sides (no window
// reaches columns 1 and 80), and, unless a mode's window is still open over it (a listing asks
// again after rows were corrected), its top and bottom lines.
inline std::string check_main_frame(const platform::Screen& s, const soak::ScreenRows& rows) {
  if (rows.at(1, 2) != kTopLeft || rows.at(80, 2) != kTopRight || rows.at(1, 24) != kBottomLeft ||
      rows.at(80, 24) != kBottomRight)
    return "with the main status, the main area's frame lost a corner";
  for (int r = 3; r <= 23; ++r)
    if (rows.at(1, r) != kVertical || rows.at(80, r) != kVertical)
      return "with the main status, the main area's frame has a broken side";
  if (window_over_main_area(s)) return "";
  for (int c = 2; c <= 79; ++c)
    if (rows.at(c, 2) != kHorizontal || rows.at(c, 24) != kHorizontal)
      return "back at the bar, the main area's frame keeps pieces of a window";
  return "";
}

inline std::string check_shell_screen(const ShellTexts& shell, const platform::Screen& s,
                                      const soak::ScreenRows& rows) {
  for (const std::string& broken : {check_bar(shell, s, rows), check_status_line(shell, s, rows)})
    if (!broken.empty()) return broken;
  const std::string_view main_status = shell.entries.back().status;
  if (rows.holds(shell.status_column, 25, main_status) && !title_shown(s))
    return check_main_frame(s, rows);
  return "";
}

}  // namespace menushell::soak_rules
