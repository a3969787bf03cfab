// Entry RT: the choice of a Mealy or a Moore automaton and the computation of its structural
// transition table.
#pragma once

#include <string>
#include <string_view>

#include "tabsynt/core/transition_table.hpp"
#include "tabsynt/screens/shell.hpp"

namespace tabsynt {

void compute_table(Console& console, TabsyntState& state);

// The messages of the computation: a scheme that gives no table ("Ош. 06" to "Ош. 09", naming
// the vertex), a walk that stopped ("Ош. 10") and the dropped transitions ("Ош. 03").
std::string fault_message(const SchemeFault& fault);
std::string walk_stopped_message(int state);
std::string_view too_many_transitions_message();

}  // namespace tabsynt
