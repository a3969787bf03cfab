/*
 * Starts the program, shows the title screen and then runs the menu loop until the program exits.
 * One state record lives through the whole run and is handed to each mode, so the table typed in
 * the editor is the one that is run, and the trace of a run feeds the picture. The modes borrow
 * the screen and give it back, while the loop keeps track of the highlighted item.
 */
#include "vu4emu/screens/shell.hpp"

#include <array>
#include <string_view>

#include "platform/cp866.hpp"
#include "platform/files.hpp"
#include "platform/folder_lock.hpp"
#include "toolkit/windows.hpp"
#include "vu4emu/screens/editor.hpp"
#include "vu4emu/screens/error_window.hpp"
#include "vu4emu/screens/help.hpp"
#include "vu4emu/screens/picture.hpp"
#include "vu4emu/screens/result.hpp"
#include "vu4emu/screens/screen_parts.hpp"
#include "vu4emu/screens/step.hpp"

namespace vu4emu {
namespace {

using platform::operator""_cp866;

// --- the title screen -------------------------------------------------------------------------

constexpr std::string_view kTitle =
    "ЕМУЛЯТОР БЛОКУ МIКРОПРОГРАМНОГО УПРАВЛIННЯ IМС К1804 ВУ4"_cp866;
constexpr int kTitleColumn = 12, kTitleRow = 8;
// The two credit lines: the package and the year, then the course. They end inside the inner
// frame (column 76 at the most).
constexpr std::string_view kPackageLine = "Навчальний пакет, 2026"_cp866;
constexpr int kPackageColumn = 50, kPackageRow = 18;
constexpr std::string_view kCourseLine = "Курс \"Проектування мiкропрограмних ЕОМ\""_cp866;
constexpr int kCourseColumn = 27, kCourseRow = 21;
// Start plus length is the column after the last character, so 77 as the bound puts that character
// at column 76 at most, just inside the frame line at 77.
static_assert(kPackageColumn + kPackageLine.size() <= 77 &&
              kCourseColumn + kCourseLine.size() <= 77);
constexpr int kTitlePauseMs = 5000;

// Held in the folder while the program runs, so that a second copy started there asks first.
constexpr std::string_view kLockFileName = ".vu4emu.lock";

// --- the menu bar -----------------------------------------------------------------------------

constexpr std::array<std::string_view, kMenuItemCount> kItems = {
    "Допом"_cp866, "Увiд"_cp866, "Редаг"_cp866, "Лiчба"_cp866,
    "Крок"_cp866,  "Друк"_cp866, "Вихiд"_cp866,
};
// Numbered from 1 in the order of kItems, where draw_item looks up the label at i - 1; the two
// lists must be changed together.
enum Item { kHelp = 1, kInput, kEdit, kRun, kStep, kPrint, kExit };
constexpr int kItemRow = 2;

// Item 1 starts at column 8 and item 7 at column 68, whose five letters end at 72, right before
// the menu frame's line at 73.
constexpr int item_column(int i) {
  return 10 * i - 2;
}

// Item i in inverse colours when highlighted, else in normal colours; the normal colours after.
void draw_item(platform::Console& console, int i, bool highlighted) {
  if (highlighted) inverse_colours(console);
  write_at(console, item_column(i), kItemRow, kItems[static_cast<std::size_t>(i - 1)]);
  normal_colours(console);
}

// The old item is redrawn before current_item is overwritten, since that field is the only record
// of which one is highlighted.
void move_highlight(platform::Console& console, Vu4State& state, int item) {
  draw_item(console, state.current_item, false);
  draw_item(console, item, true);
  state.current_item = item;
}

void show_title(platform::Console& console) {
  normal_colours(console);
  console.clear_window();
  frame(console, 2, 2, 78, 23);
  frame(console, 3, 3, 77, 22);
  write_at(console, kTitleColumn, kTitleRow, kTitle);
  write_at(console, kPackageColumn, kPackageRow, kPackageLine);
  write_at(console, kCourseColumn, kCourseRow, kCourseLine);
  console.move_cursor(platform::kScreenColumns, platform::kScreenRows);
  console.delay(kTitlePauseMs);
}

// Sets current_item along with the drawing, so that the first arrow key finds the item that is
// really highlighted.
void draw_menu_screen(platform::Console& console, Vu4State& state) {
  console.clear_window();
  for (int i = 1; i <= kMenuItemCount; ++i) draw_item(console, i, false);
  frame(console, 7, 1, 73, 3);
  state.current_item = kHelp;
  draw_item(console, kHelp, true);
}

void carry_out(platform::Console& console, Vu4State& state, int item) {
  switch (item) {
    case kHelp:
      show_help(console, state);
      break;
    case kInput:
      // Input and edit open the same editor; the only difference is that input empties the table
      // first, dropping rows not saved.
      clear_table(state.table);
      edit_table(console, state);
      break;
    case kEdit:
      edit_table(console, state);
      break;
    case kRun:
      run_to_end(console, state);
      break;
    case kStep:
      step_microprogram(console, state);
      break;
    case kExit:
      exit_program(console);
    case kPrint:  // the program prints nothing
    default:
      break;
  }
}

}  // namespace

void run_vu4emu(platform::Console& console) {
  Vu4State state;  // the program-wide state, from start-up to exit
  platform::remove_stale_temporaries(kTableFileName);  // of a copy killed while it saved
  // The picture source keeps a reference to state, so state is declared first and is destroyed
  // after the picture.
  const platform::ShownPicture picture(console, picture_source(state));

  toolkit::set_cursor_shape(console, platform::kHiddenCursor);
  // Held until the program ends, however it ends.
  const platform::FolderLock lock = platform::FolderLock::take(kLockFileName);
  // Asked before the title screen and its five-second pause; Esc ends the program here.
  if (lock.other_copy_open() && !ask_open_anyway(console)) exit_program(console);
  show_title(console);
  // The program starts with an empty table even when a table file exists; the file is read in the
  // editor with F3.
  clear_table(state.table);
  state.trace.reset();
  // The editor calls look() again after a successful load or save, and asks before replacing the
  // file when changed() reports true.
  state.table_file.look();
  draw_menu_screen(console, state);

  for (;;) {
    console.move_cursor(platform::kScreenColumns, platform::kScreenRows);
    const platform::KeyCode k = console.read_key_code();
    if (k.ch == platform::key::kEnter) {
      // The highlight is taken off before the mode starts, so a screen it saves and restores shows
      // the item in normal colours; the highlight is therefore drawn again after it returns.
      draw_item(console, state.current_item, false);
      carry_out(console, state, state.current_item);
      draw_item(console, state.current_item, true);
    } else if (k.ch == 0 && k.scan == platform::key::kLeft) {
      // The highlight wraps round: Left from item 1 goes to the last item, and Right from the last
      // goes to item 1.
      move_highlight(console, state,
                     state.current_item == 1 ? kMenuItemCount : state.current_item - 1);
    } else if (k.ch == 0 && k.scan == platform::key::kRight) {
      move_highlight(console, state,
                     state.current_item == kMenuItemCount ? 1 : state.current_item + 1);
    }
  }
}

// The window is reset first so that the clearing covers the whole screen, and the cursor hidden at
// start-up is made visible again before the exit with code 1.
void exit_program(platform::Console& console) {
  toolkit::reset_window(console);
  console.clear_window();
  toolkit::set_cursor_shape(console, platform::kNormalCursor);
  console.exit(1);
}

}  // namespace vu4emu
