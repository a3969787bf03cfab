/*
 * Recomputes the conflicts and subsets in the shared state from array M and its form, then reports
 * the outcome in a small frame.
 */
#include "partimop/screens/partition_window.hpp"

#include "partimop/screens/work_window.hpp"
#include "toolkit/windows.hpp"

namespace partimop {
namespace {

namespace pm = toolkit::partimop_flavour;

inline constexpr std::string_view kComputing = " Обчислювання пiдмножин Ri "_cp866;
inline constexpr int kPauseMs = 1000;

}  // namespace

void partition_window(platform::Console& console, PartimopState& state) {
  const bool ok = partition(state.m, state.form, state.conflicts, state.subsets);
  pm::draw_frame(console, 20, 5, 60, 9);
  console.move_cursor(25, 7);
  if (!ok) {
    console.write(kPartitionFailure);
    toolkit::wait_for_enter_key(console);
    console.exit(0);
  }
  console.write(kComputing);
  // The partition is already finished here; the delay just keeps the message readable.
  console.delay(kPauseMs);
}

}  // namespace partimop
