#include "skival/core/best_cut.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <numeric>

#include "skival/core/pictures.hpp"

namespace skival {
namespace {

bool is_forbidden(const CutState& s, int v) {
  for (int i = 1; i <= s.forbidden_count && i <= kMaxForbidden; ++i)
    if (s.forbidden[i] == v) return true;
  return false;
}

// The search over the vertices in order (forbidden ones first, then by falling weighted degree):
// each goes to a piece with room left (a forbidden vertex only to one without a forbidden
// vertex), and of several empty pieces of one size only the first is tried. A branch ends when
// the weight so far, plus for every vertex still to place the least weight it must add towards
// the vertices placed, cannot beat the best found.
class Search {
 public:
  explicit Search(const CutState& s) : s_(s), n_(s.graph_size), p_(s.piece_count) {
    for (int v = 1; v <= n_; ++v) order_.push_back(v);
    std::vector<int> degree(static_cast<std::size_t>(n_ + 1), 0);
    for (int v = 1; v <= n_; ++v)
      for (int u = 1; u <= n_; ++u) {
        weight_[v][u] = edge_weight(s, v, u);
        degree[static_cast<std::size_t>(v)] += weight_[v][u];
      }
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
      if (is_forbidden(s, a) != is_forbidden(s, b)) return is_forbidden(s, a);
      return degree[static_cast<std::size_t>(a)] > degree[static_cast<std::size_t>(b)];
    });
    for (int k = 1; k <= p_; ++k) room_[k] = s.piece_sizes[k];
  }

  std::optional<BestCut> run(int upper_bound) {
    best_ = upper_bound;
    place(0, 0);
    if (best_pieces_.empty()) return std::nullopt;
    BestCut out{best_, Pieces(static_cast<std::size_t>(p_))};
    for (int v = 1; v <= n_; ++v)
      out.pieces[static_cast<std::size_t>(best_pieces_[static_cast<std::size_t>(v)] - 1)].push_back(
          v);
    return out;
  }

 private:
  // The least weight towards the placed vertices that vertex v adds in any piece it may join.
  int least_addition(int v) const {
    int least = INT_MAX;
    for (int k = 1; k <= p_; ++k)
      if (room_[k] > 0 && !(forbidden_in_[k] && is_forbidden(s_, v)))
        least = std::min(least, placed_weight_[v] - towards_[v][k]);
    return least;
  }

  void place(std::size_t i, int cut) {
    if (i == order_.size()) {
      if (cut < best_ || best_pieces_.empty()) {
        best_ = cut;
        best_pieces_.assign(piece_.begin(), piece_.begin() + n_ + 1);
      }
      return;
    }
    int bound = cut;
    for (std::size_t j = i; j < order_.size(); ++j) {
      const int least = least_addition(order_[j]);
      if (least == INT_MAX) return;  // a vertex that no piece can take
      bound += least;
    }
    if (bound > best_ || (bound == best_ && !best_pieces_.empty())) return;
    const int v = order_[i];
    const bool forbidden = is_forbidden(s_, v);
    std::array<bool, kTableSize> tried_empty_size{};
    for (int k = 1; k <= p_; ++k) {
      if (room_[k] <= 0 || (forbidden && forbidden_in_[k])) continue;
      if (room_[k] == s_.piece_sizes[k]) {  // empty: one of each size
        const int size = s_.piece_sizes[k];
        if (size < kTableSize && tried_empty_size[size]) continue;
        if (size < kTableSize) tried_empty_size[size] = true;
      }
      const int added = placed_weight_[v] - towards_[v][k];
      --room_[k];
      const bool had_forbidden = forbidden_in_[k];
      forbidden_in_[k] = had_forbidden || forbidden;
      piece_[v] = k;
      for (int u = 1; u <= n_; ++u) {
        placed_weight_[u] += weight_[u][v];
        towards_[u][k] += weight_[u][v];
      }
      place(i + 1, cut + added);
      for (int u = 1; u <= n_; ++u) {
        placed_weight_[u] -= weight_[u][v];
        towards_[u][k] -= weight_[u][v];
      }
      piece_[v] = 0;
      forbidden_in_[k] = had_forbidden;
      ++room_[k];
    }
  }

  const CutState& s_;
  int n_;
  int p_;
  std::vector<int> order_;
  Matrix weight_{};
  Matrix towards_{};             // [u][k]: weight from u to the placed vertices of piece k
  VertexTable placed_weight_{};  // [u]: weight from u to all placed vertices
  VertexTable room_{};
  std::array<bool, kTableSize> forbidden_in_{};
  VertexTable piece_{};
  int best_ = INT_MAX;
  std::vector<int> best_pieces_;
};

}  // namespace

int cut_weight(const CutState& s, const Pieces& pieces) {
  VertexTable piece{};
  for (std::size_t k = 0; k < pieces.size(); ++k)
    for (const int v : pieces[k])
      if (v >= 1 && v <= s.graph_size) piece[v] = static_cast<int>(k + 1);
  int total = 0;
  for (int i = 1; i <= s.graph_size; ++i)
    for (int j = i + 1; j <= s.graph_size; ++j)
      if (piece[i] == 0 || piece[i] != piece[j]) total += edge_weight(s, i, j);
  return total;
}

std::optional<Pieces> complete_cut(const CutState& s) {
  Pieces pieces;
  VertexTable seen{};
  int placed = 0;
  for (int k = 1; k <= s.piece_count && k <= kMaxPieces; ++k) {
    std::vector<int> piece;
    int forbidden = 0;
    for (int i = 1; i <= kTableSize && s.result_pieces[k][i] != 0; ++i) {
      const int v = s.result_pieces[k][i];
      if (v < 1 || v > s.graph_size || seen[v]++ != 0) return std::nullopt;
      forbidden += is_forbidden(s, v) ? 1 : 0;
      piece.push_back(v);
    }
    if (static_cast<int>(piece.size()) != s.piece_sizes[k] || forbidden > 1) return std::nullopt;
    placed += static_cast<int>(piece.size());
    pieces.push_back(piece);
  }
  if (placed != s.graph_size) return std::nullopt;
  return pieces;
}

std::optional<BestCut> best_cut(const CutState& s) {
  if (s.graph_size > kExactCutVertices || s.piece_count < 1 || s.piece_count > kMaxPieces)
    return std::nullopt;
  int total = 0;
  for (int k = 1; k <= s.piece_count; ++k) {
    if (s.piece_sizes[k] < 0) return std::nullopt;
    total += s.piece_sizes[k];
  }
  if (total != s.graph_size) return std::nullopt;
  Search search(s);
  const std::optional<Pieces> greedy = complete_cut(s);
  std::optional<BestCut> found = search.run(greedy ? cut_weight(s, *greedy) : INT_MAX);
  return found;
}

}  // namespace skival
