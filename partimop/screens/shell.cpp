/*
 * Runs the program from the title screen into a loop in which the menu bar returns an item number
 * and a switch starts the matching mode. One PartimopState, created at start-up, is handed to the
 * bar and to the modes, so the arrays and the last chosen item outlive a single choice. Modes run
 * between the opening of a work window and its reset, after which the frame is drawn again; the
 * exit box is called without one. The bar hides the cursor while it reads keys and shows it before
 * returning.
 */
#include "partimop/screens/shell.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "partimop/screens/array_input.hpp"
#include "partimop/screens/array_listing.hpp"
#include "partimop/screens/exit_box.hpp"
#include "partimop/screens/partition_window.hpp"
#include "partimop/screens/picture.hpp"
#include "partimop/screens/results.hpp"
#include "partimop/screens/test_check.hpp"
#include "partimop/screens/viewer.hpp"
#include "partimop/screens/work_window.hpp"
#include "toolkit/windows.hpp"

namespace partimop {
namespace {

namespace tk = toolkit;
namespace pm = toolkit::partimop_flavour;

inline constexpr std::array<std::string_view, 7> kItems = {
    "   M   ", "   LM   ", "   R   ", "   LR   ", "  TEST  ", "  HELP   ", " QUIT  ",
};
// Numbered from 1 in the order of kItems, because main_bar returns the 1-based position of the
// chosen text and run_partimop switches on it.
enum Item { kEnterM = 1, kListM, kPartition, kListResults, kTest, kHelp, kQuit };

// The hint of each item (TEST and HELP swap their numbers).
constexpr std::string_view hint_of_item(int item) {
  // Indexed by the item itself, with entry 0 keeping the 1-based numbers aligned: item 5 gives
  // hint 6 and item 6 gives hint 5.
  constexpr std::array<int, 8> kHintNumber = {7, 1, 2, 3, 4, 6, 5, 7};
  return kHints[static_cast<std::size_t>(kHintNumber[static_cast<std::size_t>(item)])];
}

inline constexpr std::size_t kItemLength = 20;
inline constexpr int kMaxItems = 7;

// The title screen's texts.
inline constexpr std::string_view kWork = "Лабораторна  робота"_cp866;
inline constexpr std::string_view kDiscipline = "по дисциплинi"_cp866;
inline constexpr std::string_view kCourse = "\"Теорiя та проектування ЕОМ\""_cp866;
inline constexpr std::string_view kTopic = "тема : \"СЕТЬ УПРАВЛЯЮЩИХ АВТОМАТОВ\""_cp866;
// The institution kind, the department and the course, under the topic; no person is named.
inline constexpr std::string_view kInstitution = "Технiчний унiверситет"_cp866;
inline constexpr std::string_view kDepartment = "Кафедра обчислювальних систем"_cp866;
inline constexpr std::string_view kCourseLine = "Курс мiкропрограмних ЕОМ"_cp866;

// Halves away from zero, as the old Round.
int round_half_away(double v) {
  return static_cast<int>(std::lround(v));
}

void title_screen(platform::Console& console, PartimopState& state) {
  pm::hide_cursor(console, state.cursor);
  tk::set_colors(console, 0, 2);
  console.clear_window();
  pm::draw_frame(console, 2, 2, 78, 23);
  write_at(console, 36, 4, "PARTIMOP");
  write_at(console, 39, 5, "IBM");
  // The coordinates below count from this window's corner: column 11, row 5 is screen column 30,
  // row 11.
  console.set_window(20, 7, 60, 18);
  tk::set_colors(console, 7, 0);
  console.clear_window();
  write_at(console, 11, 5, kWork);
  write_at(console, 14, 6, kDiscipline);
  write_at(console, 7, 7, kCourse);
  write_at(console, 5, 9, kTopic);
  write_at(console, 11, 10, kInstitution);
  write_at(console, 7, 11, kDepartment);
  write_at(console, 9, 12, kCourseLine);
  tk::reset_window(console);
  tk::set_colors(console, 0, 7);
  console.read_key_code();
  pm::show_cursor(console, state.cursor);
}

}  // namespace

int main_bar(platform::Console& console, PartimopState& state, int row,
             std::span<const std::string_view> texts) {
  pm::hide_cursor(console, state.cursor);
  // Texts beyond the seventh are dropped, which keeps i inside items and columns, where entry 0
  // stays unused.
  const int count = std::clamp(static_cast<int>(texts.size()), 1, kMaxItems);
  std::array<std::string_view, kMaxItems + 1> items{};
  std::size_t total = 0;
  for (int i = 1; i <= count; ++i) {
    items[static_cast<std::size_t>(i)] =
        texts[static_cast<std::size_t>(i - 1)].substr(0, kItemLength);
    total += items[static_cast<std::size_t>(i)].size();
  }
  // For kItems the lengths add up to 54, so (78 - 54) / 7 = 3.43 rounds to 3 and the gap is 2; the
  // first item then starts at column 1 + 6 = 7.
  const int gap = round_half_away((78.0 - static_cast<double>(total)) / count) - 1;

  tk::set_colors(console, 7, 0);
  pm::draw_frame(console, 1, row - 1, 80, row + 1);
  tk::set_colors(console, 7, 9);
  write_at(console, 25, 13, kHints[7]);
  tk::set_colors(console, 0, 7);
  write_at(console, 25, 23, hint_of_item(state.last_item));

  std::array<int, kMaxItems + 1> columns{};
  console.move_cursor(round_half_away(gap / 2.0) + 6, row);
  for (int i = 1; i <= count; ++i) {
    if (i == state.last_item)
      tk::set_colors(console, 0, 7);
    else
      tk::set_colors(console, 7, 0);
    // Taken from the cursor before the item is written, so that write_item can redraw it in place
    // without working out the layout again.
    columns[static_cast<std::size_t>(i)] = console.cursor_column();
    console.write(items[static_cast<std::size_t>(i)]);
    tk::set_colors(console, 7, 0);
    // Long texts can make the gap negative; it then counts as 0, since a negative number turned
    // into size_t would ask for a huge string.
    console.write(std::string(static_cast<std::size_t>(i < count ? std::max(gap, 0) : 2), ' '));
  }

  auto write_item = [&](int i, int fg, int bg) {
    tk::set_colors(console, fg, bg);
    write_at(console, columns[static_cast<std::size_t>(i)], row,
             items[static_cast<std::size_t>(i)]);
  };
  int current = state.last_item;
  for (bool ended = false; !ended;) {
    const platform::KeyCode k = console.read_key_code();
    if (k.ch == platform::key::kEnter) {
      ended = true;
    } else if (k.ch == 0 && (k.scan == platform::key::kRight || k.scan == platform::key::kLeft)) {
      tk::beep(console);
      // Left at item 1 has sounded the bell but moves nothing; without this check current would
      // become 0, the value that stands for F1.
      if (k.scan == platform::key::kLeft && current == 1) continue;
      write_item(current, 7, 0);
      if (k.scan == platform::key::kRight)
        current = current == count ? 1 : current + 1;
      else
        --current;
      write_item(current, 0, 7);
      // Takes the highlight's colours, which write_item has just left set.
      write_at(console, 26, 23, hint_of_item(current));
      tk::set_colors(console, 7, 0);
    } else if (k.ch == 0 && k.scan == platform::key::kF1) {
      // The highlighted item is saved before current becomes 0; the test after the loop keeps that
      // 0 out of last_item.
      state.last_item = current;
      current = 0;
      ended = true;
    }
  }
  if (current != 0) state.last_item = current;
  tk::set_colors(console, 7, 0);
  pm::show_cursor(console, state.cursor);
  return current;
}

void run_partimop(platform::Console& console) {
  PartimopState state;  // the program-wide state, from start-up to exit
  // Named, so that it lives until the function ends; declared after state, it is destroyed before
  // it.
  const platform::ShownPicture picture(console, picture_source(state));
  clear_arrays(state, InputForm::compatibility);
  title_screen(console, state);
  // Replaces the n = 0 that clear_arrays left, so the first menu starts with n = 1.
  state.m.set_n(1);
  state.last_item = 1;
  tk::set_colors(console, 7, 0);
  console.clear_window();
  reframe(console);

  // The loop has no exit of its own: leaving the program is up to exit_box, and if that returns,
  // the bar is shown again.
  for (;;) {
    tk::set_colors(console, 7, 0);
    const int item = main_bar(console, state, 2, kItems);
    // A mode runs in a work window titled with its hint; the frame is drawn again after it.
    auto in_work_window = [&](int hint, auto&& mode) {
      open_work_window(console, kHints[static_cast<std::size_t>(hint)]);
      mode();
      // The window goes back first, so that the frame is not drawn relative to a window the mode
      // left set.
      tk::reset_window(console);
      reframe(console);
    };
    switch (item) {
      case kEnterM:
        in_work_window(1, [&] { enter_array_m(console, state); });
        break;
      case kListM:
        in_work_window(2, [&] { list_array_m(console, state); });
        break;
      case kPartition:
        in_work_window(3, [&] {
          // partition_window is called with the cursor already hidden, here as in run_test;
          // list_results hides it by itself.
          pm::hide_cursor(console, state.cursor);
          partition_window(console, state);
          pm::show_cursor(console, state.cursor);
        });
        break;
      case kListResults:
        in_work_window(4, [&] { list_results(console, state); });
        break;
      case kTest:
        in_work_window(6, [&] { run_test(console, state); });
        break;
      case kHelp:
        in_work_window(5, [&] {
          pm::hide_cursor(console, state.cursor);
          // run_test leaves the mode at test, so without this line HELP after TEST would show
          // "test.pas".
          state.mode = ShellMode::normal;
          text_viewer(console, state);
          tk::reset_window(console);
          pm::show_cursor(console, state.cursor);
        });
        break;
      case kQuit:
        exit_box(console, state);
        break;
      default:  // F1: the menu is drawn again
        break;
    }
  }
}

}  // namespace partimop
