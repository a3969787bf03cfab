#include "skival/core/cut.hpp"

#include <algorithm>
#include <array>

namespace skival {

namespace {

using Marks = std::array<bool, kTableSize>;

bool is_vertex(const CutState& state, int v) {
  return v >= 1 && v <= state.graph_size && v <= kMaxVertices;
}

// The working data of one run.
struct Cut {
  VertexList remaining;
  Marks forbidden{};  // all false when no forbidden vertices are in use
  int next_forbidden = 1;
};

void join(const CutState& state, const Cut& cut, GrowingPiece& piece, int w) {
  piece.vertices.push_back(w);
  piece.in_piece[w] = true;
  piece.candidate[w] = false;
  for (int v : cut.remaining) {
    if (piece.in_piece[v] || cut.forbidden[v]) continue;
    const int edges = state.adjacency[w][v];
    if (piece.candidate[v]) {
      piece.gain[v] -= edges;
    } else if (edges != 0) {
      piece.candidate[v] = true;
      piece.gain[v] = state.degree[v] - edges;
    }
  }
}

// The first remaining vertex that may join the piece; 0 when there is none.
int first_admissible(const Cut& cut, const GrowingPiece& piece) {
  for (int v : cut.remaining)
    if (!piece.in_piece[v] && !cut.forbidden[v]) return v;
  return 0;
}

// The seed of the next piece: the next forbidden vertex while there are any (0 when it is not a
// vertex still to be placed), otherwise the chosen one.
int next_seed(const CutState& state, Cut& cut) {
  if (state.forbidden_count > 0 && cut.next_forbidden <= state.forbidden_count) {
    const int v = state.forbidden[cut.next_forbidden++];
    const bool placeable =
        std::find(cut.remaining.begin(), cut.remaining.end(), v) != cut.remaining.end();
    return placeable ? v : 0;
  }
  return choose_seed(state, cut.remaining);
}

// Grows piece k from its seed to its size; empty when it cannot be made.
std::vector<int> grow_piece(const CutState& state, Cut& cut, int k) {
  GrowingPiece piece;
  const int seed = next_seed(state, cut);
  if (seed == 0) return {};
  join(state, cut, piece, seed);
  while (static_cast<int>(piece.vertices.size()) < state.piece_sizes[k]) {
    int next = choose_next_vertex(state, piece);
    if (next == 0) next = first_admissible(cut, piece);
    if (next == 0) return {};
    join(state, cut, piece, next);
  }
  return piece.vertices;
}

void remove_placed(Cut& cut, const std::vector<int>& vertices) {
  std::erase_if(cut.remaining, [&](int v) {
    return std::find(vertices.begin(), vertices.end(), v) != vertices.end();
  });
}

}  // namespace

int degree(const CutState& state, int v) {
  int sum = 0;
  for (int j = 1; j <= state.graph_size; ++j) sum += state.adjacency[v][j];
  return sum;
}

int row_maximum(const CutState& state, int v) {
  int largest = 0;
  for (int j = 1; j <= state.graph_size; ++j) largest = std::max(largest, state.adjacency[v][j]);
  return largest;
}

int choose_seed(const CutState& state, const VertexList& remaining) {
  int best = 0;
  for (int v : remaining) {
    if (best == 0 || state.row_maximum[v] > state.row_maximum[best] ||
        (state.row_maximum[v] == state.row_maximum[best] && state.degree[v] > state.degree[best]))
      best = v;
  }
  return best;
}

int choose_next_vertex(const CutState& state, const GrowingPiece& piece) {
  int best = 0;
  for (int v = 1; v <= state.graph_size; ++v) {
    if (!piece.candidate[v]) continue;
    if (best == 0 || piece.gain[v] < piece.gain[best] ||
        (piece.gain[v] == piece.gain[best] && state.degree[v] > state.degree[best]))
      best = v;
  }
  return best;
}

void emit_piece(CutState& state, int k, const std::vector<int>& vertices) {
  PieceRow& row = state.result_pieces[k];
  row = {};
  for (std::size_t i = 0; i < vertices.size() && i + 1 < row.size(); ++i) row[i + 1] = vertices[i];
}

CutOutcome run_cut(CutState& state) {
  for (int v = 1; v <= state.graph_size; ++v) {
    state.degree[v] = degree(state, v);
    state.row_maximum[v] = row_maximum(state, v);
  }
  state.result_pieces = {};

  Cut cut;
  for (int v = 1; v <= state.graph_size; ++v) cut.remaining.push_back(v);
  for (int i = 1; i <= state.forbidden_count && i <= kMaxForbidden; ++i)
    if (is_vertex(state, state.forbidden[i])) cut.forbidden[state.forbidden[i]] = true;

  CutOutcome outcome;
  const int pieces = std::min(state.piece_count, kMaxPieces);
  for (int k = 1; k <= pieces; ++k) {
    std::vector<int> piece;
    if (k < pieces || pieces == 1) {
      piece = grow_piece(state, cut, k);
      if (piece.empty()) {
        outcome.failed = true;
        break;
      }
    } else {
      if (static_cast<int>(cut.remaining.size()) != state.piece_sizes[k]) {
        outcome.failed = true;
        break;
      }
      piece = cut.remaining;
    }
    emit_piece(state, k, piece);
    outcome.pieces.push_back(piece);
    remove_placed(cut, piece);
  }
  // Vertices that no piece took (no format was ever accepted: a dialogue that ended in an
  // error leaves the vertex count without one) are no cut either.
  if (!cut.remaining.empty()) outcome.failed = true;
  state.cut_done = true;
  return outcome;
}

VertexTable piece_of(const CutState& state) {
  VertexTable piece{};
  for (int k = 1; k <= state.piece_count && k <= kMaxPieces; ++k)
    for (int i = 1; i <= kTableSize && state.result_pieces[k][i] != 0; ++i) {
      const int v = state.result_pieces[k][i];
      if (v >= 1 && v <= state.graph_size) piece[v] = k;
    }
  return piece;
}

}  // namespace skival
