// Pictures of tabsynt's record as Graphviz DOT text: the graph scheme of arrays M and UV, and the
// automaton of the structural table (or of the typed transition matrix) with its state codes.
#pragma once

#include <string>

#include "tabsynt/core/synth_state.hpp"

namespace tabsynt {

// Vertex v of M is node "v<v>": an operator vertex a box, a conditional vertex a diamond with its
// condition x<l> from UV and two edges, labelled 0 and 1. A successor outside 1 … vertex_count
// gives no edge.
std::string scheme_dot(const SynthState& state);

// State s is node "a<s>", labelled with its code of code_width bits when with_codes. Built by RT:
// one edge per row of the structural table, labelled with the conditions tested on it ("x1",
// "¬x2"), the graph labelled with the automaton's kind. Otherwise one edge per row of the typed
// matrix.
std::string automaton_dot(const SynthState& state, bool with_codes);

}  // namespace tabsynt
