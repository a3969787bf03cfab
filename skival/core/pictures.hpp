// The picture of skival's record as Graphviz DOT text: the graph of matrix D with its edge
// weights, every piece of the last cut in a cluster of its own colour, the forbidden vertices
// marked, and the edges between pieces drawn dashed and grey apart from those inside a piece.
#pragma once

#include <string>

#include "skival/core/cut_state.hpp"

namespace skival {

// Vertex v is node "<v>"; piece k is cluster "piece<k>" labelled "Кусок k"; a forbidden vertex is
// a double octagon drawn in red. One edge per pair i < j of weight above 0, with its weight as an
// external label (xlabel).
std::string cut_dot(const CutState& state);

}  // namespace skival
