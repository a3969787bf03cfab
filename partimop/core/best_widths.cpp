#include "partimop/core/best_widths.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>

namespace partimop {
namespace {

using Conflicts = std::array<std::array<bool, kArraySize>, kArraySize>;

Conflicts symmetric(int n, const ConflictMatrix& m) {
  Conflicts c{};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j < i; ++j)
      c[i][j] = c[j][i] = m.cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] == 1;
  return c;
}

// Members a field of this width holds: its codes 1 … 2^width - 1 (0 is NOP).
int room_of(int width) {
  return (1 << width) - 1;
}

// Depth first over the micro-operations, most conflicts first: each joins an open subset that
// holds none of its partners, or opens the next one. A branch ends when the widths so far plus
// what the rest must still add cannot beat the best: beyond the free room of the open fields,
// every widening of the widest field doubles its room for one bit; and a micro-operation that
// no open subset can take needs a new field.
class Search {
 public:
  Search(int n, const ConflictMatrix& m) : n_(n), c_(symmetric(n, m)) {
    for (int i = 1; i <= n; ++i) order_.push_back(i);
    std::array<int, kArraySize> degree{};
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) degree[i] += c_[i][j] ? 1 : 0;
    std::stable_sort(order_.begin(), order_.end(),
                     [&](int a, int b) { return degree[a] > degree[b]; });
  }

  BestWidths run(int upper_bound) {
    best_ = upper_bound;
    place(0, 0);
    BestWidths out{true, best_, {}};
    if (best_subset_.empty()) {  // nothing beat the bound: it is the least (first fit reaches it)
      out.subsets.clear();
      return out;
    }
    int k = 0;
    for (int i = 1; i <= n_; ++i) k = std::max(k, best_subset_[static_cast<std::size_t>(i)]);
    out.subsets.resize(static_cast<std::size_t>(k));
    for (int i = 1; i <= n_; ++i)
      out.subsets[static_cast<std::size_t>(best_subset_[static_cast<std::size_t>(i)] - 1)]
          .push_back(i);
    return out;
  }

 private:
  int bound(std::size_t next, int widths) const {
    const int left = static_cast<int>(order_.size() - next);
    int room = 0;
    int widest = 1;
    for (int s = 0; s < open_; ++s) {
      const int w = field_width(size_[static_cast<std::size_t>(s)]);
      room += room_of(w) - size_[static_cast<std::size_t>(s)];
      widest = std::max(widest, w);
    }
    int extra = 0;
    for (long need = left - room, gain = 1L << widest; need > 0; need -= gain, gain *= 2) ++extra;
    for (std::size_t j = next; j < order_.size() && extra == 0; ++j)
      if (!fits_somewhere(order_[j])) extra = 1;
    return widths + extra;
  }

  bool fits(int v, int s) const {
    for (int u = 1; u <= n_; ++u)
      if (subset_[static_cast<std::size_t>(u)] == s + 1 && c_[v][u]) return false;
    return true;
  }
  bool fits_somewhere(int v) const {
    for (int s = 0; s < open_; ++s)
      if (fits(v, s)) return true;
    return false;
  }

  void place(std::size_t i, int widths) {
    if (i == order_.size()) {
      if (widths < best_) {
        best_ = widths;
        best_subset_.assign(subset_.begin(), subset_.begin() + n_ + 1);
      }
      return;
    }
    if (bound(i, widths) >= best_) return;
    const int v = order_[i];
    for (int s = 0; s <= open_ && s < kMaxSubsets; ++s) {
      if (s < open_ && !fits(v, s)) continue;
      const bool opened = s == open_;
      const int before = opened ? 0 : field_width(size_[static_cast<std::size_t>(s)]);
      ++size_[static_cast<std::size_t>(s)];
      if (opened) ++open_;
      subset_[static_cast<std::size_t>(v)] = s + 1;
      place(i + 1, widths - before + field_width(size_[static_cast<std::size_t>(s)]));
      subset_[static_cast<std::size_t>(v)] = 0;
      if (opened) --open_;
      --size_[static_cast<std::size_t>(s)];
    }
  }

  int n_;
  Conflicts c_;
  std::vector<int> order_;
  std::array<int, kArraySize> size_{};    // members of open subset s (from 0)
  std::array<int, kArraySize> subset_{};  // subset of yi, from 1; 0 when not placed
  int open_ = 0;
  int best_ = INT_MAX;
  std::vector<int> best_subset_;
};

// A set of pairwise conflicting micro-operations, grown greedily from each one in turn; the size
// of the largest found.
int clique_size(int n, const Conflicts& c) {
  int largest = n > 0 ? 1 : 0;
  for (int start = 1; start <= n; ++start) {
    std::vector<int> clique{start};
    for (int v = 1; v <= n; ++v) {
      if (v == start) continue;
      if (std::all_of(clique.begin(), clique.end(), [&](int u) { return c[u][v]; }))
        clique.push_back(v);
    }
    largest = std::max(largest, static_cast<int>(clique.size()));
  }
  return largest;
}

int lower_bound(int n, const ConflictMatrix& m) {
  const int q = clique_size(n, symmetric(n, m));
  // least[k][t]: the least sum of the widths of k subsets of sizes >= 1 adding up to t.
  std::vector<std::vector<int>> least(static_cast<std::size_t>(n + 1),
                                      std::vector<int>(static_cast<std::size_t>(n + 1), INT_MAX));
  least[0][0] = 0;
  for (int k = 1; k <= n; ++k)
    for (int t = k; t <= n; ++t)
      for (int size = 1; size <= t - k + 1; ++size) {
        const int rest = least[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(t - size)];
        if (rest != INT_MAX)
          least[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)] =
              std::min(least[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)],
                       rest + field_width(size));
      }
  int bound = INT_MAX;
  for (int k = std::max(q, 1); k <= n; ++k)
    bound = std::min(bound, least[static_cast<std::size_t>(k)][static_cast<std::size_t>(n)]);
  return bound;
}

}  // namespace

int total_width(const SubsetTable& subsets) {
  int total = 0;
  for (int s = 1; s <= subsets.k; ++s) total += subsets.width(s);
  return total;
}

BestWidths best_widths(int n, const ConflictMatrix& conflicts, int upper_bound) {
  n = std::clamp(n, 0, kMaxOperations);
  if (n == 0) return {true, std::min(upper_bound, field_width(0)), {}};
  if (n > kExactWidthOperations)
    return {false, std::min(upper_bound, lower_bound(n, conflicts)), {}};
  return Search(n, conflicts).run(upper_bound);
}

}  // namespace partimop
