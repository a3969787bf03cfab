#include "skival/screens/cut.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "menushell/boxes.hpp"
#include "menushell/menu_bar.hpp"
#include "menushell/quit_check.hpp"
#include "platform/cp866.hpp"
#include "skival/core/cut.hpp"
#include "skival/screens/shell.hpp"
#include "toolkit/windows.hpp"

namespace skival {
namespace {

using platform::Console;
using platform::operator""_cp866;
namespace tk = toolkit;

inline constexpr std::string_view kResults = "      РЕЗУЛЬТАТЫ  РАЗРЕЗАНИЯ ГРАФА      "_cp866;
inline constexpr std::string_view kCharacteristics =
    "         б(ai)      м(ai)               "_cp866;
inline constexpr std::string_view kPiece = "Кусок "_cp866;
inline constexpr int kRunColumn = 2;  // where the lines start: the work window's top left
inline constexpr int kRunRow = 3;

// "Кусок 2:4 5 ": the piece number, a colon and every vertex followed by a blank. A line wider
// than the room goes on in rows of its own, broken between numbers, each indented under the
// first vertex.
std::vector<std::string> piece_rows(int k, const std::vector<int>& vertices, std::size_t room) {
  const std::string head = std::string(kPiece) + std::to_string(k) + ":";
  std::vector<std::string> rows{head};
  for (int v : vertices) {
    const std::string number = std::to_string(v) + " ";
    if (rows.back().size() + number.size() > room && rows.back().size() > head.size())
      rows.emplace_back(head.size(), ' ');
    rows.back() += number;
  }
  return rows;
}

// Run's lines in the work window, page by page: a line that would scroll the window waits for
// Enter first, with the program's own prompt on the status line, and starts a cleared window.
class RunPages {
 public:
  RunPages(Console& console, const SkivalState& state) : console_(console), state_(state) {}
  void line(std::string_view text = {}) {
    if (console_.cursor_row() >= console_.window().height()) next_page();
    console_.write_line(text);
  }
  // A row holds this many characters without the cursor wrapping onto the next one.
  std::size_t room() const { return static_cast<std::size_t>(console_.window().width() - 1); }

 private:
  void next_page() {
    const menushell::TextAt& prompt = shell_texts().help_end;
    menushell::write_at(console_, prompt.column, prompt.row, prompt.text);
    menushell::wait_for_enter_key(console_, shell_texts(), state_.shell);
    menushell::show_status(console_, shell_texts(), kRun);
    console_.clear_window();
    tk::place_cursor(console_, 0, kRunColumn, kRunRow);
  }
  Console& console_;
  const SkivalState& state_;
};

}  // namespace

void run_cut_screen(Console& console, SkivalState& state) {
  CutState& s = state.cut;
  tk::set_colors(console, 15, 0);
  console.clear_window();
  menushell::show_status(console, shell_texts(), kRun);
  tk::place_cursor(console, 0, kRunColumn, kRunRow);

  const CutOutcome outcome = run_cut(s);
  RunPages pages(console, state);
  pages.line(kResults);
  pages.line(kCharacteristics);
  pages.line();
  for (int v = 1; v <= s.graph_size; ++v)
    pages.line(std::string(11, ' ') + std::to_string(s.degree[v]) + std::string(11, ' ') +
               std::to_string(s.row_maximum[v]));
  pages.line();
  for (std::size_t k = 0; k < outcome.pieces.size(); ++k)
    for (const std::string& row :
         piece_rows(static_cast<int>(k) + 1, outcome.pieces[k], pages.room()))
      pages.line(row);
  if (outcome.failed) pages.line(kCutFailed);

  menushell::ok_box(console, state.shell);
  tk::set_colors(console, 15, 0);
  console.clear_window();
  menushell::show_main_status(console, shell_texts());
}

}  // namespace skival
