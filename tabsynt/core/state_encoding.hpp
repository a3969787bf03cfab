// The binary encoding of the automaton's states: the smallest code width, codes chosen one state
// at a time so that states joined by a transition differ in few bits, and the quality
// coefficient k.
#pragma once

#include <string>

#include "tabsynt/core/synth_state.hpp"

namespace tabsynt {

// The smallest k >= 0 with 2^k >= states.
int code_width_for(int states);

// The number of 1 bits among the low width bits of value.
int hamming_weight(int value, int width);

// "0101": the width low bits of a code, highest first.
std::string code_bits(int code, int width);

// Entry RK: normalises the pairs and gives every state 1 … state_count a distinct code; the
// matrix rows stay as they are. False (and every code 0) when there are no states.
bool encode_states(SynthState& state);

// A new table or matrix: the codes of an earlier encoding no longer belong to it.
void forget_codes(SynthState& state);

// The sum of the Hamming distances over the pairs, divided by the number of transitions (0 when
// there are none).
double encoding_quality(const SynthState& state);

}  // namespace tabsynt
