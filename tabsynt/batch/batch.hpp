// tabsynt without a screen: a graph scheme typed into a file, its Mealy or Moore table, the
// encoding and the listings as the printer gets them, or the table in KISS2.
#pragma once

#include <string>
#include <vector>

#include "tabsynt/core/synth_state.hpp"

namespace tabsynt {

// The command line's run: "tabsynt --moore FILE" and the others of --help. The exit status.
int run_batch(int argc, const char* const* argv);

// The structural table in KISS2: ".i" the conditions, ".o" one output a state (1 for the state
// the transition enters), ".s", ".p", ".r a1", then one line a transition: the conditions ("-"
// for those not tested), the current and the next state, the outputs; ".e".
std::vector<std::string> kiss2_lines(const SynthState& s);

}  // namespace tabsynt
