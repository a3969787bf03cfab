/*
 * Runs the exit box: exit_box draws it with its shadow, quit_menu turns keys into a choice, and
 * exit_box acts on that number. The menu gives back the whole screen as the current window, and
 * the steps after it rely on this for clearing and for their coordinates. The work frame is
 * redrawn once on either way back, by temporary_exit after the shell or by exit_box after Esc.
 */
#include "partimop/screens/exit_box.hpp"

#include <array>
#include <string>

#include "partimop/screens/work_window.hpp"
#include "toolkit/windows.hpp"

namespace partimop {
namespace {

namespace tk = toolkit;
namespace pm = toolkit::partimop_flavour;

inline constexpr std::string_view kEscHint = "[ <ESC> - ВЫХОД ]"_cp866;
inline constexpr std::array<std::string_view, 2> kChoices = {"Выход  в  DOS   "_cp866,
                                                             "Временный выход "_cp866};
inline constexpr std::string_view kBackHint = "ВОЗВРАТ В ПРОГРАММУ - exit"_cp866;
inline constexpr std::size_t kChoiceLength = 30;

void temporary_exit(platform::Console& console) {
  tk::set_colors(console, 7, 0);
  console.clear_window();
  tk::reset_window(console);
  console.write(kBackHint);
  console.refresh();    // the hint stays on terminals that keep the screen for the shell
  console.run_shell();  // a shell that cannot be started is not reported
  reframe(console);
}

}  // namespace

// texts must hold at least one item, since item 1 is highlighted and current from the start.
int quit_menu(platform::Console& console, PartimopState& state,
              std::span<const std::string_view> texts) {
  const int count = static_cast<int>(texts.size());
  auto write_item = [&](int i, int fg, int bg) {
    tk::set_colors(console, fg, bg);
    console.move_cursor(1, i + 1);
    // Longer texts are cut to 30 characters; the two choices of the exit box have 16 each.
    console.write(texts[static_cast<std::size_t>(i - 1)].substr(0, kChoiceLength));
  };
  pm::hide_cursor(console, state.cursor);
  for (int i = 1; i <= count; ++i) write_item(i, i == 1 ? 0 : 7, i == 1 ? 7 : 0);
  tk::set_colors(console, 7, 0);
  int current = 1;
  for (bool ended = false; !ended;) {
    const platform::KeyCode k = console.read_key_code();
    if (k.ch == platform::key::kEnter) {
      ended = true;
    } else if (k.ch == platform::key::kEsc) {
      current = 0;
      ended = true;
    } else if (k.ch == 0 && k.scan == platform::key::kDown) {
      // The old item is repainted in normal colours before current changes; with two items, Down
      // on item 2 leads to item 1.
      tk::beep(console);
      write_item(current, 7, 0);
      current = current == count ? 1 : current + 1;
      write_item(current, 0, 7);
    } else if (k.ch == 0 && k.scan == platform::key::kUp && current > 1) {
      tk::beep(console);
      write_item(current, 7, 0);
      --current;
      write_item(current, 0, 7);
    }
  }
  tk::set_colors(console, 7, 0);
  pm::show_cursor(console, state.cursor);
  tk::reset_window(console);
  return current;
}

void exit_box(platform::Console& console, PartimopState& state) {
  tk::reset_window(console);
  console.move_cursor(32, 24);
  console.write(kEscHint);
  // One column right of and one row below the box opened next, so a strip stays visible along its
  // right and lower edges.
  console.set_window(62, 6, 79, 11);  // the shadow
  tk::set_colors(console, 7, 0);
  console.clear_window();
  tk::reset_window(console);
  tk::set_colors(console, 7, 0);
  pm::open_titled_window(console, 61, 5, 78, 10, "");
  tk::set_colors(console, 7, 0);
  console.clear_window();
  const int choice = quit_menu(console, state, kChoices);
  if (choice == 1) {
    console.clear_window();
    console.exit(0);
  }
  if (choice == 2) temporary_exit(console);
  console.move_cursor(32, 24);
  tk::set_colors(console, 7, 0);
  // Covers the 17 characters of kEscHint, written from the same column.
  console.write(std::string(17, ' '));
  tk::set_colors(console, 7, 9);
  if (choice == 0) reframe(console);
}

}  // namespace partimop
