// The least quality coefficient k that any encoding of the states with distinct codes of the
// same width reaches: found by a search with pruning for up to 8 states, bounded from below
// otherwise.
#pragma once

#include "tabsynt/core/synth_state.hpp"

namespace tabsynt {

inline constexpr int kExactEncodingStates = 8;

struct BestEncoding {
  bool exact = false;  // false: sum and k are a lower bound
  int sum = 0;         // the least sum of the Hamming distances over the pairs (or its bound)
  double k = 0;        // sum / transition_count (0 without transitions)
};

// Over pair_rows 1 … pair_count, the states 1 … state_count and codes of code_width bits, as
// encode_states leaves them. Exact when state_count <= kExactEncodingStates. A lower bound
// otherwise: at every state, its neighbours take the codes nearest to its own, the largest
// multiplicity the nearest.
BestEncoding best_encoding(const SynthState& state);

}  // namespace tabsynt
