#include "menushell/help_viewer.hpp"

#include <algorithm>
#include <optional>

#include "menushell/menu_bar.hpp"
#include "menushell/quit_check.hpp"
#include "menushell/start_up.hpp"
#include "platform/cp866.hpp"
#include "platform/files.hpp"

namespace menushell {
namespace {

using platform::operator""_cp866;
namespace tk = toolkit;
namespace paged = toolkit::paged_flavour;

inline constexpr std::string_view kPagePrompt = " \"ВВОД\" : ПРОДОЛЖЕНИЕ   F10: МЕНЮ  "_cp866;
inline constexpr std::string_view kEndOfText = "=== Конец ==="_cp866;
inline constexpr int kPageLines = 20;  // a prompt before every 20th line of a page
// What is read of the file at the most, far above any course text: 1000 pages. The text ends
// there.
inline constexpr std::size_t kHelpBudget =
    platform::text_budget(1000 * (kPageLines - 1), kHelpLineLimit);
inline constexpr Byte kBell = 7;

void new_page(Console& console) {
  console.clear_window();
  tk::place_cursor(console, 0, 2, 3);
}

enum class PromptAnswer { next_page, go_on, stop };

// The page prompt three columns right of and three rows below the cursor's place in the
// window, taken as a screen cell: column 4, row 23 after a full page. When the text has gone on
// below an earlier prompt the cursor stands on the window's last row, and the prompt stays on
// that row rather than over the frame.
PromptAnswer page_prompt(Console& console, const ShellTexts& shell, const ShellState& state) {
  const int last_row = console.window().bottom;
  tk::place_cursor(console, 0, console.cursor_column() + 3,
                   std::min(console.cursor_row() + 3, last_row));
  tk::set_colors(console, 4, 7);
  console.write(kPagePrompt);
  const KeyCode key = console.read_key_code();
  tk::set_colors(console, 15, 0);
  if (key.ch != 0) quit_check(console, shell, state, key.ch);
  if (key.ch == platform::key::kEnter) return PromptAnswer::next_page;
  if (is_f10(key)) return PromptAnswer::stop;
  return PromptAnswer::go_on;
}

// The file's lines page by page; returns when the text ends or the user stops it.
void show_text(Console& console, const ShellTexts& shell, ShellState& state,
               platform::TextFile& file) {
  paged::open_window(console, state.slots, 1, 2, 80, 24, 15, 0, paged::kSingle, kWindowPage);
  new_page(console);
  int n = 1;
  while (!file.at_end()) {
    if (n % kPageLines == 0) {
      switch (page_prompt(console, shell, state)) {
        case PromptAnswer::next_page:
          new_page(console);
          n = 1;
          break;
        case PromptAnswer::go_on:
          console.write_line();
          break;
        case PromptAnswer::stop:
          return;
      }
    }
    const std::optional<std::string> line = file.read_line(kHelpLineLimit);
    if (!line) break;
    console.write_line(*line);
    ++n;
  }
  tk::place_cursor(console, 0, 50, 23);
  console.write(kEndOfText);
  wait_for_enter(console);
}

}  // namespace

void help_viewer(Console& console, const ShellTexts& shell, ShellState& state) {
  tk::set_colors(console, 15, 0);
  show_status(console, shell, shell.help_status_entry);
  if (std::optional<platform::TextFile> file =
          console.open_text_file(shell.help_file, kHelpBudget)) {
    show_text(console, shell, state, *file);
  } else {
    tk::place_cursor(console, 0, 3, 3);
    console.write(std::string(1, static_cast<char>(kBell)));
    console.write(shell.help_missing);
    wait_for_enter(console);
  }
  open_main_area(console, state);
  tk::place_cursor(console, 0, shell.help_end.column, shell.help_end.row);
  console.write(shell.help_end.text);
  wait_for_enter(console);
  tk::set_colors(console, 15, 0);
  show_main_status(console, shell);
}

}  // namespace menushell
