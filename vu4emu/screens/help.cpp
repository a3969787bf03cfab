#include "vu4emu/screens/help.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.hpp"
#include "platform/files.hpp"
#include "toolkit/direct.hpp"
#include "toolkit/windows.hpp"
#include "vu4emu/screens/screen_parts.hpp"

namespace vu4emu {
namespace {

using platform::operator""_cp866;

constexpr std::string_view kHelpFileName = "help.vu4";
constexpr std::string_view kWait = "Почекайте..."_cp866;
constexpr std::string_view kMissing = "Файл HELP.VU4 в текучому каталозi не знадений..."_cp866;
constexpr std::string_view kMissingKey = "Натиснiть любу клавiшу для повернення в меню..."_cp866;
constexpr int kMissingColumn = 10;

constexpr std::string_view kTitle = "                       IНСТРУКЦIЯ КОРИСТУВАЧА"_cp866;
constexpr std::string_view kKeys =
    "Вихiд в меню - <Esc>, сторiнка вниз - <Pg/Down>, сторiнка догори - <Pg/Up>"_cp866;

// The text rows under the heading.
constexpr platform::TextWindow kTextArea{1, 4, platform::kScreenColumns, platform::kScreenRows};
constexpr int kPageLines = 22;
constexpr std::size_t kLineLimit = 80;  // the rest of a longer line is not shown
// A bound on what is read, far above any course text, so that a huge file cannot exhaust the
// memory: 1000 pages.
constexpr std::size_t kMaxLines = 1000 * kPageLines;
// And of the file's bytes, so that a line without a break is not skipped to its end.
constexpr std::size_t kHelpBudget = platform::text_budget(kMaxLines, kLineLimit);
constexpr std::string_view kFillLine = "        ";  // fills the last page

std::vector<std::string> read_lines(platform::TextFile& file) {
  std::vector<std::string> lines;
  while (lines.size() < kMaxLines) {
    std::optional<std::string> line = file.read_line(kLineLimit);
    if (!line) break;
    lines.push_back(std::move(*line));
  }
  if (lines.empty()) lines.emplace_back();  // an empty file shows one empty page
  while (lines.size() % kPageLines != 0) lines.emplace_back(kFillLine);
  return lines;
}

// Lines are stored straight into their rows: each stays on its own row whatever it holds, and
// the window never scrolls.
void show_page(platform::Console& console, const std::vector<std::string>& lines, int page) {
  console.clear_window();
  for (int i = 1; i <= kPageLines; ++i)
    toolkit::fast_write(console, 1, i,
                        lines[static_cast<std::size_t>((page - 1) * kPageLines + i - 1)],
                        console.attribute());
}

void page_through(platform::Console& console, const std::vector<std::string>& lines) {
  const int pages = static_cast<int>(lines.size()) / kPageLines;
  int page = 1;
  show_page(console, lines, page);
  for (;;) {
    switch (console.read_key()) {
      case platform::key::kEsc:
      case platform::key::kF10:
        return;
      case platform::key::kPgDn:
        if (page < pages) show_page(console, lines, ++page);
        break;
      case platform::key::kPgUp:
        if (page > 1) show_page(console, lines, --page);
        break;
      default:
        break;
    }
  }
}

}  // namespace

void show_help(platform::Console& console, Vu4State& state) {
  state.save = toolkit::save_screen(console);
  console.clear_window();
  write_at(console, 1, 1, kWait);
  std::optional<platform::TextFile> file = console.open_text_file(kHelpFileName, kHelpBudget);
  console.clear_window();
  if (!file) {
    write_at(console, kMissingColumn, 3, kMissing);
    write_at(console, kMissingColumn, 4, kMissingKey);
    console.read_key_code();
  } else {
    draw_heading(console, 1, kTitle, 1, kKeys);
    console.set_window(kTextArea);
    page_through(console, read_lines(*file));
  }
  toolkit::reset_window(console);
  console.clear_window();
  toolkit::restore_screen(console, state.save);
}

}  // namespace vu4emu
