// Main item TEST: "test.pas" shown, then the example of the course loaded, confirmed (and
// corrected), partitioned and its result shown, to be compared with the file's worked answer.
#pragma once

#include "partimop/screens/state.hpp"
#include "platform/console.hpp"

namespace partimop {

// Item TEST, in the work window. A missing "test.pas" ends it after its message; N to
// "МАСИВ М  Y/N-?" ends it with array M as it was.
void run_test(platform::Console& console, PartimopState& state);

}  // namespace partimop
