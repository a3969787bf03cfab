#include "skival/core/best_cut.hpp"

#include <bit>

#include "skival/core/adjacency.hpp"
#include "skival/core/parameters.hpp"

namespace skival {
namespace {

// The search over sets of placed vertices: the pieces are filled in the order of the format, so
// the set placed so far tells which piece comes next, and of all the ways to place one set only
// the one that keeps the most weight inside its pieces goes on (every other is pruned: whatever
// follows it, the best way does at least as well). A piece holds at most one forbidden vertex.
class Search {
 public:
  explicit Search(const CutState& s) : s_(s), n_(s.graph_size) {
    const std::size_t sets = std::size_t{1} << n_;
    inner_.assign(sets, 0);
    for (std::size_t set = 1; set < sets; ++set) {  // inner(set) = inner(set - v) + weight(v, rest)
      const int v = std::countr_zero(set);
      const std::size_t rest = set & (set - 1);
      int w = inner_[rest];
      for (int u = 0; u < n_; ++u)
        if ((rest >> u) & 1u) w += edge_weight(s, v + 1, u + 1);
      inner_[set] = w;
    }
    for (int i = 1; i <= s.forbidden_count && i <= kMaxForbidden; ++i)
      if (s.forbidden[i] >= 1 && s.forbidden[i] <= n_)
        forbidden_ |= std::size_t{1} << (s.forbidden[i] - 1);
    kept_.assign(sets, -1);
    choice_.assign(sets, 0);
  }

  std::optional<BestCut> run() {
    std::vector<int> pieces;  // the pieces of the format that hold vertices, in order
    for (int k = 1; k <= s_.piece_count; ++k)
      if (s_.piece_sizes[k] > 0) pieces.push_back(k);
    std::vector<std::size_t> level = {0};
    kept_[0] = 0;
    for (const int k : pieces) {
      std::vector<std::size_t> next;
      for (const std::size_t placed : level) {
        free_.clear();
        for (int v = 0; v < n_; ++v)
          if (((placed >> v) & 1u) == 0) free_.push_back(v);
        extend(placed, 0, s_.piece_sizes[k], 0, next);
      }
      level = std::move(next);
    }
    const std::size_t all = (std::size_t{1} << n_) - 1;
    if (kept_[all] < 0) return std::nullopt;
    BestCut out{inner_[all] - kept_[all], Pieces(static_cast<std::size_t>(s_.piece_count))};
    std::size_t set = all;
    for (auto k = pieces.rbegin(); k != pieces.rend(); ++k) {
      const std::size_t piece = choice_[set];
      for (int v = 0; v < n_; ++v)
        if ((piece >> v) & 1u) out.pieces[static_cast<std::size_t>(*k - 1)].push_back(v + 1);
      set ^= piece;
    }
    return out;
  }

 private:
  // Every piece of `left` more free vertices from free_[from …] added to `piece`.
  void extend(std::size_t placed, std::size_t from, int left, std::size_t piece,
              std::vector<std::size_t>& next) {
    if (left == 0) {
      if (std::popcount(piece & forbidden_) > 1) return;
      const std::size_t after = placed | piece;
      const int kept = kept_[placed] + inner_[piece];
      if (kept_[after] < 0) next.push_back(after);
      if (kept > kept_[after]) {
        kept_[after] = kept;
        choice_[after] = piece;
      }
      return;
    }
    for (std::size_t i = from; i + static_cast<std::size_t>(left) <= free_.size(); ++i) {
      const std::size_t with = piece | (std::size_t{1} << free_[i]);
      if (std::popcount(with & forbidden_) > 1) continue;
      extend(placed, i + 1, left - 1, with, next);
    }
  }

  const CutState& s_;
  int n_;
  std::vector<int> inner_;  // the weight inside each set of vertices
  std::vector<int> kept_;   // per set placed: the most weight kept inside pieces, -1 unseen
  std::vector<std::size_t> choice_;  // per set placed: its last piece on the best way
  std::vector<int> free_;
  std::size_t forbidden_ = 0;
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
  return Search(s).run();
}

}  // namespace skival
