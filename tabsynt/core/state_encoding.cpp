#include "tabsynt/core/state_encoding.hpp"

#include <algorithm>
#include <array>

#include "tabsynt/core/transition_table.hpp"

namespace tabsynt {
namespace {

inline constexpr int kMaxCodes = 128;

std::size_t index(int i) {
  return static_cast<std::size_t>(i);
}

// The sets of one encoding run.
struct Encoder {
  SynthState& s;
  int width = 0;
  std::array<bool, kMaxStates + 1> coded{};
  std::array<bool, kMaxCodes> used{};

  int code_count() const { return 1 << width; }
  // The states are 1 … state_count; a 0 typed into the matrix names none and takes no code.
  bool valid_state(int v) const { return v >= 1 && v <= s.state_count && v <= kMaxStates; }

  void give(int state, int code) {
    s.state_code[index(state)] = static_cast<Value>(code);
    coded[index(state)] = true;
    used[index(code)] = true;
  }

  // The cheapest unused code against the coded states that share a pair with the state (the
  // smaller code on equal costs); -1 when every code is used.
  int cheapest_code(int state) const {
    std::array<bool, kMaxStates + 1> neighbour{};
    for (int p = 1; p <= s.pair_count; ++p) {
      const int a = s.pair_rows[index(p)][1];
      const int b = s.pair_rows[index(p)][2];
      if (a == state && valid_state(b) && coded[index(b)]) neighbour[index(b)] = true;
      if (b == state && valid_state(a) && coded[index(a)]) neighbour[index(a)] = true;
    }
    int best = -1;
    int best_cost = 0;
    for (int c = 0; c < code_count(); ++c) {
      if (used[index(c)]) continue;
      int cost = 0;
      for (int n = 0; n <= kMaxStates; ++n)
        if (neighbour[index(n)]) cost += hamming_weight(c ^ s.state_code[index(n)], width);
      if (best < 0 || cost < best_cost) {
        best = c;
        best_cost = cost;
      }
    }
    return best;
  }

  void code_if_possible(int state) {
    if (!valid_state(state) || coded[index(state)]) return;
    if (const int code = cheapest_code(state); code >= 0) give(state, code);
  }
};

}  // namespace

int code_width_for(int states) {
  int k = 0;
  while ((1 << k) < states) ++k;
  return k;
}

int hamming_weight(int value, int width) {
  int weight = 0;
  for (int bit = 0; bit < width; ++bit) weight += (value >> bit) & 1;
  return weight;
}

bool encode_states(SynthState& state) {
  state.state_code.fill(0);
  if (state.state_count <= 0) return false;
  state.code_width =
      static_cast<Value>(code_width_for(std::min<int>(state.state_count, kMaxCodes)));
  // The pairs are normalised from a copy, so that a typed matrix keeps its rows for corrections.
  const auto typed_rows = state.matrix_rows;
  normalise_pairs(state);
  state.matrix_rows = typed_rows;
  Encoder e{state, state.code_width};
  if (state.pair_count >= 1) {
    const int source = state.pair_rows[1][1];
    const int target = state.pair_rows[1][2];
    if (e.valid_state(source)) e.give(source, 0);
    if (e.valid_state(target) && e.code_count() > 1) e.give(target, 1);
  }
  for (int p = 1; p <= state.pair_count; ++p) e.code_if_possible(state.pair_rows[index(p)][1]);
  // States that never stood first in a pair get the cheapest codes left, so that every state's
  // code is its own.
  for (int v = 1; v <= state.state_count; ++v) e.code_if_possible(v);
  state.states_encoded = true;
  return true;
}

void forget_codes(SynthState& state) {
  state.state_code.fill(0);
  state.code_width = 0;
  state.states_encoded = false;
}

double encoding_quality(const SynthState& state) {
  if (state.transition_count == 0) return 0.0;
  int sum = 0;
  for (int p = 1; p <= state.pair_count; ++p) {
    const int a = state.pair_rows[index(p)][1];
    const int b = state.pair_rows[index(p)][2];
    if (a < 0 || a > kMaxStates || b < 0 || b > kMaxStates) continue;
    sum +=
        hamming_weight(state.state_code[index(a)] ^ state.state_code[index(b)], state.code_width);
  }
  return static_cast<double>(sum) / state.transition_count;
}

std::string code_bits(int code, int width) {
  std::string bits;
  for (int b = width - 1; b >= 0; --b) bits += ((code >> b) & 1) != 0 ? '1' : '0';
  return bits;
}

}  // namespace tabsynt
