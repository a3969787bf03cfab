// A reference for graphs too large for the exact search: the partition METIS finds with the
// pieces' sizes as target part weights. METIS keeps the sizes only roughly and knows nothing of
// forbidden vertices, so its weight is a point of comparison, not an optimum.
#pragma once

#include <optional>

#include "skival/core/best_cut.hpp"
#include "skival/core/cut_state.hpp"

namespace skival {

struct MetisCut {
  int weight = 0;  // the weight of the edges between its parts
  Pieces pieces;   // part k for piece k (pieces of size 0 stay empty)
};

// Nothing when the format's sizes do not add up to graph_size or METIS fails (or this build has
// no METIS).
std::optional<MetisCut> metis_cut(const CutState& state);

}  // namespace skival
