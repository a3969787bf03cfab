// skival without a screen: a variant typed into a file, its cut and the printed report, or the
// graph and the pieces for METIS.
#pragma once

#include <string>
#include <vector>

#include "skival/core/cut_state.hpp"

namespace skival {

// The command line's run: "skival FILE" and the others of --help. The exit status.
int run_batch(int argc, const char* const* argv);

// The graph in METIS's graph format: "n m 001", then one line a vertex, its neighbours (1-based)
// each followed by the edge's weight, the larger of D[i][j] and D[j][i]; the diagonal is left out.
std::vector<std::string> metis_graph_lines(const CutState& s);

// The pieces of the last run as a METIS partition file: one line a vertex, its piece counted
// from 0.
std::vector<std::string> metis_partition_lines(const CutState& s);

}  // namespace skival
