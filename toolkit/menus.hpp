// Bar and column menus: a row or a framed column of items with a highlight moved by the cursor
// keys and chosen by Enter. The layout lives in a caller-owned MenuState, so that a later call
// resumes on a menu still on the screen without drawing it again.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/console.hpp"

namespace toolkit {

using platform::Console;

inline constexpr std::size_t kMenuTextLength = 20;
inline constexpr int kMenuCapacity = 8;

struct MenuItem {
  std::string text;  // at most 20 characters, CP866
  int position = 0;  // column of the first character (bar) or row (column menu)
};

// The caller's menu variables: entries 1-8 of the item table, the current item and the redraw
// flag (true asks the menu to lay itself out and draw).
struct MenuState {
  std::array<MenuItem, kMenuCapacity + 1> items{};  // 1-based
  int current = 1;
  bool redraw = true;
};

struct MenuColors {
  int frame_fg = 7, frame_bg = 0;
  int fill_fg = 0, fill_bg = 0;
  int normal_fg = 7, normal_bg = 0;
  int highlight_fg = 0, highlight_bg = 7;
};

// A horizontal bar at row y whose inside starts at column x; margin blank columns at both ends,
// gap between items; style as the vs1emu frames (0 single, 1 double, other: no frame). Returns
// when Enter is pressed; the chosen item is state.current.
void bar_menu(Console& console, int x, int y, std::initializer_list<std::string_view> texts,
              int margin, int gap, int style, const MenuColors& colors, MenuState& state);

// A framed column whose top edge is at row y and whose items stand at column x; the inside spans
// columns x … x + width.
void column_menu(Console& console, int x, int y, std::initializer_list<std::string_view> texts,
                 int margin, int gap, int width, int style, const MenuColors& colors,
                 MenuState& state);

}  // namespace toolkit
