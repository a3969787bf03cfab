/*
 * Small drawing helpers shared by the screens, working in whatever window is current.
 */
#include "vu4emu/screens/screen_parts.hpp"

#include "toolkit/windows.hpp"

namespace vu4emu {

void normal_colours(platform::Console& console) {
  toolkit::set_colors(console, 7, 0);
}

void inverse_colours(platform::Console& console) {
  toolkit::set_colors(console, 0, 7);
}

void frame(platform::Console& console, int x1, int y1, int x2, int y2) {
  toolkit::vs1_flavour::draw_frame(console, x1, y1, x2, y2, toolkit::vs1_flavour::kSingle);
}

void write_at(platform::Console& console, int column, int row, std::string_view text) {
  console.move_cursor(column, row);
  console.write(text);
}

// Must be called while the whole screen is the window, as help does before it narrows the window
// to the text area.
void draw_heading(platform::Console& console, int title_column, std::string_view title,
                  int keys_column, std::string_view keys) {
  write_at(console, title_column, 1, title);
  write_at(console, keys_column, 2, keys);
  write_at(console, 1, 3, std::string(platform::kScreenColumns, '-'));
}

// The fields line up with kFieldColumns only while each holds its full width: the first fills
// columns 3-4, three blanks follow, and the second starts at 8. A shorter value would shift all
// that come after it.
std::string row_line(const SequencerRow& row) {
  std::string line;
  for (const FieldInfo& f : kFields) {
    if (!line.empty()) line += "   ";
    line += row.*f.member;
  }
  return line;
}

}  // namespace vu4emu
