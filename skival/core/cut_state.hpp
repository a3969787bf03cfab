// The program's one record of the graph and its cut: the parameters (vertex count, forbidden
// vertices, cut format), the adjacency matrix D, the vertex characteristics and the pieces of the
// last run. Tables are 1-based; index 0 is unused.
#pragma once

#include <array>

namespace skival {

inline constexpr int kMaxVertices = 99;
inline constexpr int kMaxPieces = 99;
inline constexpr int kMaxForbidden = 99;
inline constexpr int kTableSize = kMaxVertices + 1;  // indices 0 … 99

using VertexTable = std::array<int, kTableSize>;
using Matrix = std::array<VertexTable, kTableSize>;
// One row per piece: its vertices in the order they joined, then 0 (room for 99 and the 0).
using PieceRow = std::array<int, kTableSize + 1>;

struct CutState {
  int graph_size = 0;       // N, 0 … 99
  VertexTable forbidden{};  // in the order typed
  int forbidden_count = 0;
  VertexTable piece_sizes{};  // the cut format: the size of piece 1, 2, …
  int piece_count = 0;
  Matrix adjacency{};         // D[i][j], rows and columns 1 … graph_size in use
  VertexTable degree{};       // sum of row v
  VertexTable row_maximum{};  // largest element of row v
  std::array<PieceRow, kMaxPieces + 1> result_pieces{};
  // The characteristics and the pieces are those of a run on the present parameters and matrix.
  bool cut_done = false;
};

// New parameters or a changed matrix: the results of the last run no longer hold. The
// characteristics go back to 0 and the pieces are cleared, as before the first run.
inline void forget_cut(CutState& state) {
  state.degree = {};
  state.row_maximum = {};
  state.result_pieces = {};
  state.cut_done = false;
}

}  // namespace skival
