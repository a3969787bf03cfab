// The weight of the edges between the pieces of a cut, and the least such weight over every
// partition with the pieces' sizes that keeps the forbidden vertices in different pieces: found
// by a search with pruning for up to 16 vertices.
#pragma once

#include <optional>
#include <vector>

#include "skival/core/cut_state.hpp"

namespace skival {

inline constexpr int kExactCutVertices = 16;

using Pieces = std::vector<std::vector<int>>;

// The sum of edge_weight over the pairs of vertices in different pieces (a vertex in no piece
// counts as a piece of its own).
int cut_weight(const CutState& state, const Pieces& pieces);

// The pieces of result_pieces, when they are a whole cut: every vertex in one piece, the sizes of
// the format, the forbidden vertices in different pieces.
std::optional<Pieces> complete_cut(const CutState& state);

struct BestCut {
  int weight = 0;
  Pieces pieces;  // piece k has piece_sizes[k] vertices, in increasing order
};

// The least weight, with one partition that has it; nothing when graph_size is above
// kExactCutVertices or no partition exists (sizes that do not add up to graph_size, more
// forbidden vertices than pieces that can hold them).
std::optional<BestCut> best_cut(const CutState& state);

}  // namespace skival
