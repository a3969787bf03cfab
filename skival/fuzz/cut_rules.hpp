// What a run of the cut must give, whatever the parameters and the matrix: either the refusal,
// with the pieces found before it, or pieces that are the cut format over all the vertices, each
// vertex in exactly one piece; a forbidden vertex only ever seeds a piece (the last piece takes
// what remains), and each piece has its size in the format (a size of 0 still takes the seed).
// The table of the pieces holds what the run reported.
#pragma once

#include <algorithm>
#include <vector>

#include "proof/fuzzing/expect.hpp"
#include "skival/core/cut.hpp"
#include "skival/core/cut_state.hpp"

namespace skival::fuzzing {

inline void expect_sound_cut(CutState& state) {
  using ::fuzz::expect;
  const CutOutcome outcome = run_cut(state);
  const int pieces = std::min(state.piece_count, kMaxPieces);
  expect(static_cast<int>(outcome.pieces.size()) <= pieces, "no more pieces than the format");

  std::vector<bool> forbidden(kTableSize, false);
  for (int i = 1; i <= state.forbidden_count; ++i)
    forbidden[static_cast<std::size_t>(state.forbidden[static_cast<std::size_t>(i)])] = true;
  std::vector<int> placed(kTableSize, 0);
  for (std::size_t k = 0; k < outcome.pieces.size(); ++k) {
    const std::vector<int>& piece = outcome.pieces[k];
    const bool last = static_cast<int>(k) + 1 == pieces;
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const int v = piece[i];
      expect(v >= 1 && v <= state.graph_size, "a piece holds vertices of the graph");
      expect(++placed[static_cast<std::size_t>(v)] == 1, "a vertex in one piece only");
      if (forbidden[static_cast<std::size_t>(v)] && !last)
        expect(i == 0, "a forbidden vertex only seeds its piece");
    }
    const PieceRow& row = state.result_pieces[k + 1];
    for (std::size_t i = 0; i < piece.size(); ++i)
      expect(row[i + 1] == piece[i], "the table of pieces holds the piece");
    expect(piece.size() + 1 >= row.size() || row[piece.size() + 1] == 0, "a piece row ends in 0");
  }
  if (outcome.failed) return;
  expect(static_cast<int>(outcome.pieces.size()) == pieces, "every piece of the format is cut");
  for (int v = 1; v <= state.graph_size; ++v)
    expect(placed[static_cast<std::size_t>(v)] == 1, "every vertex is placed");
  // A grown piece is at least its seed; the last of several pieces is what remains.
  for (int k = 1; k <= pieces; ++k) {
    const int size = state.piece_sizes[static_cast<std::size_t>(k)];
    const int expected = k == pieces && pieces > 1 ? size : std::max(size, 1);
    expect(static_cast<int>(outcome.pieces[static_cast<std::size_t>(k - 1)].size()) == expected,
           "each piece has the size of the format");
  }
}

}  // namespace skival::fuzzing
