// Entry RT: the choice of a Mealy or a Moore automaton and the computation of its structural
// transition table.
#pragma once

#include "tabsynt/screens/shell.hpp"

namespace tabsynt {

void compute_table(Console& console, TabsyntState& state);

}  // namespace tabsynt
