/*
 * Leads through the worked example on the same state the other menu items use, each stage running
 * only if the one before it allows: a missing file or N to the question skips the rest, and the
 * partition comes before the results.
 */
#include "partimop/screens/test_check.hpp"

#include "partimop/screens/array_listing.hpp"
#include "partimop/screens/partition_window.hpp"
#include "partimop/screens/results.hpp"
#include "partimop/screens/viewer.hpp"
#include "partimop/screens/work_window.hpp"
#include "toolkit/windows.hpp"

namespace partimop {
namespace {

namespace tk = toolkit;
namespace pm = toolkit::partimop_flavour;

inline constexpr std::string_view kLoadQuestion = "МАСИВ М  Y/N-?"_cp866;

// Asks until Y or N; Y loads the example in place of every array.
bool load_example_on_yes(platform::Console& console, PartimopState& state) {
  for (;;) {
    console.move_cursor(30, 8);
    console.write(kLoadQuestion);
    const int key = prompt_key(console);
    if (key == 'N') return false;
    if (key == 'Y') {
      console.clear_window();
      // Clears the conflicts and subsets too, so that nothing computed from an earlier array stays
      // beside the example.
      clear_arrays(state, InputForm::compatibility);
      load_example(state.m);
      return true;
    }
  }
}

}  // namespace

void run_test(platform::Console& console, PartimopState& state) {
  pm::hide_cursor(console, state.cursor);
  state.mode = ShellMode::test;
  text_viewer(console, state);
  if (!state.missing_file) {
    console.clear_window();
    if (load_example_on_yes(console, state)) {
      char answer;
      do {
        // N lists the array again; another answer goes on to the partition.
        answer = show_array_m(console, state);
        console.clear_window();
      } while (answer == 'N');
      partition_window(console, state);
      console.clear_window();
      show_results(console, state);
    }
  }
  pm::show_cursor(console, state.cursor);
  tk::reset_window(console);
}

}  // namespace partimop
