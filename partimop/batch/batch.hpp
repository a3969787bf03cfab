// partimop without a screen: array M typed into a file, the partition into subsets and the
// listings LM and LR as the printer gets them, or the field codes as CSV.
#pragma once

#include <string>
#include <vector>

#include "partimop/screens/state.hpp"

namespace partimop {

// The command line's run: "partimop FILE [--csv]". The exit status.
int run_batch(int argc, const char* const* argv);

// The field codes after a partition: "field,member,code", then for every field Y1 … Yk its NOP
// (code 0) and its members in the order they take the codes 1, 2, ….
std::vector<std::string> code_csv_lines(PartimopState& state);

}  // namespace partimop
