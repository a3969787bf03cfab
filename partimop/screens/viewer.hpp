// The text viewer of HELP and TEST: "partimop.hlp" in normal mode, "test.pas" in test mode, shown
// 17 lines a page in the current (work) window and moved by Up, Down, PgUp, PgDn until Esc.
#pragma once

#include "partimop/screens/state.hpp"
#include "platform/console.hpp"

namespace partimop {

// A missing file: the bell and its message, Enter; in test mode it sets state.missing_file.
void text_viewer(platform::Console& console, PartimopState& state);

}  // namespace partimop
