// The sequential greedy cut of the graph into pieces of the cut format.
//
// The pieces are built one after another. Each starts from a seed (the next forbidden vertex
// while there are any, otherwise the vertex with the largest row maximum, then the largest
// degree, then the smallest number) and grows one vertex at a time by the candidate, a vertex
// joined to the piece, with the fewest edge ends leading out of the piece (its gain), then the
// largest degree, then the smallest number. Without a candidate the first remaining vertex joins.
// Forbidden vertices never join a piece they do not seed. The last piece takes what remains.
#pragma once

#include <vector>

#include "skival/core/cut_state.hpp"

namespace skival {

// Sum of row v of D / its largest element, over columns 1 … graph_size.
int degree(const CutState& state, int v);
int row_maximum(const CutState& state, int v);

// What a run found, in the order it was found.
struct CutOutcome {
  std::vector<std::vector<int>> pieces;  // piece 1, 2, …
  // A piece could not be made: the last piece did not match its size, or no vertex was left to
  // seed or grow a piece; or the format has no piece for some vertices. The pieces before it
  // are kept.
  bool failed = false;
};

// Computes degree and row_maximum of every vertex, clears result_pieces and cuts the graph.
CutOutcome run_cut(CutState& state);

// The vertices still to be placed, in increasing order.
using VertexList = std::vector<int>;

// The seed of a piece when no forbidden vertex seeds it: largest row maximum, then largest
// degree, then smallest number; 0 when the list is empty.
int choose_seed(const CutState& state, const VertexList& remaining);

// A piece while it grows: its vertices, and the candidates with their gains, kept from step to
// step: a vertex becomes a candidate when a vertex w joined to it by an edge joins the piece,
// with gain degree - D[w][v], and every later vertex u joining lowers it by D[u][v].
struct GrowingPiece {
  std::vector<int> vertices;
  std::array<bool, kTableSize> in_piece{};
  std::array<bool, kTableSize> candidate{};
  VertexTable gain{};
};

// Among the candidates: the smallest gain, then the largest degree, then the smallest number;
// 0 when there is none.
int choose_next_vertex(const CutState& state, const GrowingPiece& piece);

// Stores the piece as piece k of result_pieces.
void emit_piece(CutState& state, int k, const std::vector<int>& vertices);

// The piece of every vertex 1 … graph_size in result_pieces (0: in none).
VertexTable piece_of(const CutState& state);

}  // namespace skival
