// vs1emu without a screen: the protocol of a student's microprogram, or the state after every row.
#pragma once

#include <string>
#include <vector>

#include "vs1emu/screens/state.hpp"

namespace vs1emu {

// The command line's run: "vs1emu --protocol [FILE]" and the others of --help. The exit status.
int run_batch(int argc, const char* const* argv);

// The state after each row of a run, as a reset machine executes rows 1 to program_length: a
// heading, then one line a row (registers, Q, Y and the flags), in columns or, with csv, as
// comma-separated values.
std::vector<std::string> state_lines(const Microprogram& program, bool csv);

}  // namespace vs1emu
