#include "tabsynt/core/best_encoding.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <vector>

namespace tabsynt {
namespace {

// The pairs as an undirected multigraph on the states that occur in them: weight[a][b] counts
// the pair rows (a, b) and (b, a).
struct PairGraph {
  std::vector<int> states;  // in the order they first occur
  std::array<std::array<int, kMaxStates + 1>, kMaxStates + 1> weight{};
};

PairGraph pair_graph(const SynthState& s) {
  PairGraph g;
  std::array<bool, kMaxStates + 1> seen{};
  for (int p = 1; p <= s.pair_count && p <= kMaxTransitions; ++p) {
    const int a = s.pair_rows[static_cast<std::size_t>(p)][1];
    const int b = s.pair_rows[static_cast<std::size_t>(p)][2];
    if (a < 1 || b < 1 || a > s.state_count || b > s.state_count || a > kMaxStates ||
        b > kMaxStates || a == b)
      continue;
    ++g.weight[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
    ++g.weight[static_cast<std::size_t>(b)][static_cast<std::size_t>(a)];
    for (const int v : {a, b})
      if (!seen[static_cast<std::size_t>(v)]) {
        seen[static_cast<std::size_t>(v)] = true;
        g.states.push_back(v);
      }
  }
  return g;
}

int distance(int a, int b) {
  return std::popcount(static_cast<unsigned>(a ^ b));
}

// Depth first over the states in order, each taking a free code; the first state takes code 0
// (xor with a constant keeps every distance). A branch ends when the distances so far plus one
// for every edge still open cannot beat the best found.
int exact_least_sum(const PairGraph& g, int width) {
  const int n = static_cast<int>(g.states.size());
  const int codes = 1 << width;
  std::vector<int> code(static_cast<std::size_t>(n), -1);
  std::vector<bool> used(static_cast<std::size_t>(codes), false);
  int open_edges = 0;  // weight of the edges with an endpoint still without a code
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      open_edges += g.weight[static_cast<std::size_t>(g.states[static_cast<std::size_t>(i)])]
                            [static_cast<std::size_t>(g.states[static_cast<std::size_t>(j)])];
  int best = 0;  // the codes 0, 1, 2, … in order: a first answer to beat
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      best += g.weight[static_cast<std::size_t>(g.states[static_cast<std::size_t>(i)])]
                      [static_cast<std::size_t>(g.states[static_cast<std::size_t>(j)])] *
              distance(i, j);
  const std::function<void(int, int, int)> place = [&](int i, int sum, int open) {
    if (i == n) {
      best = std::min(best, sum);
      return;
    }
    const auto vi = static_cast<std::size_t>(g.states[static_cast<std::size_t>(i)]);
    for (int c = 0; c < (i == 0 ? 1 : codes); ++c) {
      if (used[static_cast<std::size_t>(c)]) continue;
      int added = 0;
      int closed = 0;
      for (int j = 0; j < i; ++j) {
        const int w = g.weight[vi][static_cast<std::size_t>(g.states[static_cast<std::size_t>(j)])];
        added += w * distance(c, code[static_cast<std::size_t>(j)]);
        closed += w;
      }
      if (sum + added + (open - closed) >= best) continue;
      used[static_cast<std::size_t>(c)] = true;
      code[static_cast<std::size_t>(i)] = c;
      place(i + 1, sum + added, open - closed);
      used[static_cast<std::size_t>(c)] = false;
    }
  };
  place(0, 0, open_edges);
  return best;
}

// At every state the neighbours' multiplicities, largest first, against the distances of the
// other codes from its own, nearest first; half the total, rounded up.
int lower_bound_sum(const PairGraph& g, int width) {
  std::vector<int> distances;
  for (int c = 1; c < (1 << width); ++c)
    distances.push_back(std::popcount(static_cast<unsigned>(c)));
  std::sort(distances.begin(), distances.end());
  int twice = 0;
  for (const int v : g.states) {
    std::vector<int> weights;
    for (const int u : g.states) {
      const int w = g.weight[static_cast<std::size_t>(v)][static_cast<std::size_t>(u)];
      if (w > 0) weights.push_back(w);
    }
    std::sort(weights.rbegin(), weights.rend());
    for (std::size_t i = 0; i < weights.size() && i < distances.size(); ++i)
      twice += weights[i] * distances[i];
  }
  return (twice + 1) / 2;
}

}  // namespace

BestEncoding best_encoding(const SynthState& s) {
  BestEncoding out;
  const PairGraph g = pair_graph(s);
  const int width = std::clamp(static_cast<int>(s.code_width), 0, 7);
  out.exact = s.state_count <= kExactEncodingStates;
  if (!g.states.empty())
    out.sum = out.exact ? exact_least_sum(g, width) : lower_bound_sum(g, width);
  out.k = s.transition_count > 0 ? static_cast<double>(out.sum) / s.transition_count : 0.0;
  return out;
}

}  // namespace tabsynt
