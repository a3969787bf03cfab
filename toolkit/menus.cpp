#include "toolkit/menus.hpp"

#include <algorithm>
#include <string>

#include "toolkit/windows.hpp"

namespace toolkit {
namespace {

using vs1_flavour::write_at;

// Entries 1 … count of the item table take the first texts (at most eight), each cut to 20
// characters.
void take_texts(MenuState& state, std::initializer_list<std::string_view> texts) {
  int count = 0;
  for (std::string_view text : texts) {
    if (count == kMenuCapacity) break;
    state.items[static_cast<std::size_t>(++count)].text =
        std::string(text.substr(0, kMenuTextLength));
  }
}

const MenuItem& item(const MenuState& state, int number) {
  return state.items[static_cast<std::size_t>(number)];
}

// The cell of an item: (column, row) relative to the current window.
struct ItemPlace {
  int column, row;
};

// Highlights the current item, then moves the highlight with the keys previous and next (scan
// codes of extended keys), wrapping at both ends, until Enter; Enter writes the chosen item back
// in normal colours. Every other key is ignored.
template <class PlaceOf>
void select(Console& console, int count, Byte previous, Byte next, const MenuColors& colors,
            MenuState& state, PlaceOf place_of) {
  const auto show = [&](int number, int fg, int bg) {
    const ItemPlace at = place_of(number);
    write_at(console, at.column, at.row, item(state, number).text, fg, bg);
  };
  state.current = std::clamp(state.current, 1, count);
  show(state.current, colors.highlight_fg, colors.highlight_bg);
  for (;;) {
    const Byte key = console.read_key();
    if (key == platform::key::kEnter) {
      show(state.current, colors.normal_fg, colors.normal_bg);
      return;
    }
    if (key != 0) continue;
    const Byte scan = console.read_key();
    int target = state.current;
    if (scan == previous)
      target = state.current == 1 ? count : state.current - 1;
    else if (scan == next)
      target = state.current == count ? 1 : state.current + 1;
    else
      continue;
    show(state.current, colors.normal_fg, colors.normal_bg);
    state.current = target;
    show(state.current, colors.highlight_fg, colors.highlight_bg);
  }
}

// The common end of drawing: current item 1, every item in normal colours, no redraw pending.
template <class PlaceOf>
void draw_items(Console& console, int count, const MenuColors& colors, MenuState& state,
                PlaceOf place_of) {
  state.current = 1;
  for (int i = 1; i <= count; ++i) {
    const ItemPlace at = place_of(i);
    write_at(console, at.column, at.row, item(state, i).text, colors.normal_fg, colors.normal_bg);
  }
  state.redraw = false;
}

}  // namespace

void bar_menu(Console& console, int x, int y, std::initializer_list<std::string_view> texts,
              int margin, int gap, int style, const MenuColors& colors, MenuState& state) {
  const int count = std::clamp(static_cast<int>(texts.size()), 1, kMenuCapacity);
  const auto place_of = [&](int number) { return ItemPlace{item(state, number).position, y}; };
  if (state.redraw) {
    take_texts(state, texts);
    int column = x + margin;
    int total_length = 0;
    for (int i = 1; i <= count; ++i) {
      MenuItem& entry = state.items[static_cast<std::size_t>(i)];
      entry.position = column;
      column += static_cast<int>(entry.text.size()) + gap;
      total_length += static_cast<int>(entry.text.size());
    }
    const int last =
        total_length + gap * (count - 1) + 2 * margin - 1;  // W: the inside is x … x + W
    set_colors(console, colors.frame_fg, colors.frame_bg);
    vs1_flavour::draw_frame(console, x - 1, y - 1, x + last + 1, y + 1, style);
    set_colors(console, colors.fill_fg, colors.fill_bg);
    console.move_cursor(x, y);
    console.write(std::string(static_cast<std::size_t>(std::max(last + 1, 0)), ' '));
    draw_items(console, count, colors, state, place_of);
  }
  select(console, count, platform::key::kLeft, platform::key::kRight, colors, state, place_of);
}

void column_menu(Console& console, int x, int y, std::initializer_list<std::string_view> texts,
                 int margin, int gap, int width, int style, const MenuColors& colors,
                 MenuState& state) {
  const int count = std::clamp(static_cast<int>(texts.size()), 1, kMenuCapacity);
  const auto place_of = [&](int number) { return ItemPlace{x, item(state, number).position}; };
  if (state.redraw) {
    take_texts(state, texts);
    for (int i = 1; i <= count; ++i)
      state.items[static_cast<std::size_t>(i)].position =
          i == 1 ? y + margin : item(state, i - 1).position + 1 + gap;
    const int height = 2 * margin + count + gap * (count - 1);
    set_colors(console, colors.frame_fg, colors.frame_bg);
    vs1_flavour::draw_frame(console, x - 1, y, x + width + 1, y + height - 1, style);
    set_colors(console, colors.fill_fg, colors.fill_bg);
    draw_items(console, count, colors, state, place_of);
  }
  select(console, count, platform::key::kUp, platform::key::kDown, colors, state, place_of);
}

}  // namespace toolkit
