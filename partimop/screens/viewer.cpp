#include "partimop/screens/viewer.hpp"

#include <optional>
#include <string>
#include <vector>

#include "partimop/screens/work_window.hpp"
#include "platform/files.hpp"
#include "toolkit/windows.hpp"

namespace partimop {
namespace {

namespace tk = toolkit;

inline constexpr std::string_view kHelpFile = "partimop.hlp";
inline constexpr std::string_view kTestFile = "test.pas";
inline constexpr std::string_view kHelpMissing = "\aфайл PARTIMOP.HLP вiдсутний"_cp866;
inline constexpr std::string_view kTestMissing = "\aфайл TEST.PAS вiдсутний"_cp866;

inline constexpr std::size_t kLineLength = 78;  // the rest of a longer line is not shown
inline constexpr int kPage = 17;                // text rows of a page
// Course files run to a few hundred lines; this bound only keeps a stray huge file from
// filling the memory.
inline constexpr std::size_t kLineCapacity = 10000;
// And of the file's bytes, so that a line without a break is not skipped to its end.
inline constexpr std::size_t kFileBudget = platform::text_budget(kLineCapacity, kLineLength);

// One line and the line end; a line as wide as the window already ends its row by wrapping.
void write_text_line(platform::Console& console, const std::string& line) {
  console.write(line);
  if (line.size() < static_cast<std::size_t>(console.window().width())) console.write_line();
}

// Lines first … last (1-based) on a cleared window.
void show_lines(platform::Console& console, const std::vector<std::string>& lines, int first,
                int last) {
  console.clear_window();
  for (int i = first; i <= last; ++i)
    write_text_line(console, lines[static_cast<std::size_t>(i - 1)]);
}

void serve_keys(platform::Console& console, const std::vector<std::string>& lines) {
  const int total = static_cast<int>(lines.size());
  int top = 0;  // lines above the page
  for (;;) {
    const platform::KeyCode k = console.read_key_code();
    if (k.ch == platform::key::kEsc) return;
    if (k.ch != 0) continue;
    switch (k.scan) {
      case platform::key::kUp:
        if (top > 0) {
          show_lines(console, lines, top, top + kPage - 1);
          --top;
        }
        break;
      case platform::key::kDown:
        if (top != total - kPage) {
          console.move_cursor(1, 1);
          console.delete_line();
          console.move_cursor(1, kPage);
          write_text_line(console, lines[static_cast<std::size_t>(top + kPage)]);
          ++top;
        }
        break;
      case platform::key::kPgUp:
        if (top <= kPage - 1) {
          show_lines(console, lines, 1, kPage);
          top = 0;
        } else {
          show_lines(console, lines, top - kPage + 1, top);
          top -= kPage;
        }
        break;
      case platform::key::kPgDn:
        if (total - 2 * kPage < top) {
          show_lines(console, lines, total - kPage + 1, total);
          top = total - kPage;
        } else {
          show_lines(console, lines, top + kPage + 1, top + 2 * kPage);
          top += kPage;
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace

void text_viewer(platform::Console& console, PartimopState& state) {
  const bool test = state.mode == ShellMode::test;
  state.missing_file = false;
  tk::set_colors(console, 15, 0);
  std::optional<platform::TextFile> file =
      console.open_text_file(test ? kTestFile : kHelpFile, kFileBudget);
  if (!file) {
    console.move_cursor(26, 8);
    console.write(test ? kTestMissing : kHelpMissing);
    state.missing_file = test;
    toolkit::wait_for_enter_key(console);
    console.clear_window();
  } else {
    console.clear_window();
    std::vector<std::string> lines;
    while (lines.size() < kLineCapacity) {
      std::optional<std::string> line = file->read_line(kLineLength);
      if (!line) break;
      if (lines.size() < static_cast<std::size_t>(kPage)) write_text_line(console, *line);
      lines.push_back(std::move(*line));
    }
    file.reset();
    if (lines.size() <= static_cast<std::size_t>(kPage))
      toolkit::wait_for_enter_key(console);
    else
      serve_keys(console, lines);
  }
  if (!test) {
    tk::reset_window(console);
    tk::set_colors(console, 15, 0);
  }
}

}  // namespace partimop
