#include "toolkit/direct.hpp"

#include <algorithm>

namespace toolkit {
namespace {

// Waits for the start of the next horizontal retrace: first for the end of one under way, then
// for the next one to begin.
void wait_for_retrace(Console& console) {
  while ((console.read_display_status() & 1) != 0) {
  }
  while ((console.read_display_status() & 1) == 0) {
  }
}

// Byte offset of an absolute 1-based cell in the text segment of the current mode. The emulated
// machine has one display memory, which serves both the colour and the monochrome segment.
std::size_t cell_offset(const Console& console, int column, int row) {
  return static_cast<std::size_t>(((row - 1) * console.columns_per_row() + column - 1) * 2);
}

struct Cell {
  Byte character, attribute;
};

// Stores the cells cell_at(0), cell_at(1), … into the bytes of to. With the snow check on, each
// cell waits for a horizontal retrace; with it off, the whole run goes at once.
template <class CellAt>
void store_cells(Console& console, std::span<Byte> to, CellAt cell_at) {
  const bool snow = console.snow_check();
  for (std::size_t i = 0; i < to.size() / 2; ++i) {
    if (snow) wait_for_retrace(console);
    const Cell cell = cell_at(i);
    to[2 * i] = cell.character;
    to[2 * i + 1] = cell.attribute;
  }
}

void move_cells(Console& console, std::span<const Byte> from, std::span<Byte> to) {
  store_cells(console, to, [from](std::size_t i) { return Cell{from[2 * i], from[2 * i + 1]}; });
}

// The bytes of n cells of video memory from an absolute 1-based cell on.
std::span<Byte> screen_cells(Console& console, int column, int row, std::size_t n) {
  return console.video_memory().subspan(cell_offset(console, column, row), n * 2);
}

// The bytes of count cells from (column, row) of the current window on, cut at its right edge;
// empty outside the window.
std::span<Byte> window_cells(Console& console, int column, int row, std::size_t count) {
  const platform::TextWindow& w = console.window();
  if (column < 1 || row < 1) return {};
  const int x = w.left + column - 1;
  const int y = w.top + row - 1;
  if (x > w.right || y > w.bottom) return {};
  return screen_cells(console, x, y, std::min(count, static_cast<std::size_t>(w.right - x + 1)));
}

}  // namespace

void fill_window(Console& console, Byte character, Byte attribute) {
  const platform::TextWindow& w = console.window();
  for (int y = w.top; y <= w.bottom; ++y)
    store_cells(console, screen_cells(console, w.left, y, static_cast<std::size_t>(w.width())),
                [=](std::size_t) {
                  return Cell{character, attribute};
                });
}

void fast_write(Console& console, int column, int row, std::string_view text, Byte attribute) {
  store_cells(console, window_cells(console, column, row, text.size()), [=](std::size_t i) {
    return Cell{static_cast<Byte>(text[i]), attribute};
  });
}

void fast_fill(Console& console, int column, int row, int count, Byte character, Byte attribute) {
  if (count <= 0) return;
  store_cells(console, window_cells(console, column, row, static_cast<std::size_t>(count)),
              [=](std::size_t) {
                return Cell{character, attribute};
              });
}

std::uint16_t region_size(const Console& console) {
  return static_cast<std::uint16_t>(console.window().width() * console.window().height() * 2);
}

void save_region(Console& console, std::span<Byte> buffer) {
  const platform::TextWindow& w = console.window();
  const auto n = static_cast<std::size_t>(w.width());
  for (int y = w.top; y <= w.bottom; ++y) {
    const auto start = static_cast<std::size_t>(y - w.top) * n * 2;
    if (start + n * 2 > buffer.size()) return;
    move_cells(console, screen_cells(console, w.left, y, n), buffer.subspan(start, n * 2));
  }
}

void restore_region(Console& console, std::span<const Byte> buffer) {
  const platform::TextWindow& w = console.window();
  const auto n = static_cast<std::size_t>(w.width());
  for (int y = w.top; y <= w.bottom; ++y) {
    const auto start = static_cast<std::size_t>(y - w.top) * n * 2;
    if (start + n * 2 > buffer.size()) return;
    move_cells(console, buffer.subspan(start, n * 2), screen_cells(console, w.left, y, n));
  }
}

}  // namespace toolkit
