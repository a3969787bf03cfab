// The structural transition table of a Mealy or a Moore automaton built from the graph scheme
// (arrays M and UV): the marking of the scheme with states, the walk along every path through
// conditional vertices from each state, and the normalised list of distinct state pairs.
#pragma once

#include <optional>
#include <string>

#include "tabsynt/core/synth_state.hpp"

namespace tabsynt {

// A walk that has taken this many steps stops, so that no scheme can make it run for ever (the
// paths through a chain of conditional vertices can double with every vertex).
inline constexpr long kWalkStepLimit = 1'000'000;

// Why a scheme cannot give a table.
enum class SchemeFaultKind {
  bad_successor,      // a successor 0 or beyond the vertex count
  no_condition,       // a conditional vertex without a row in UV (condition index 0)
  condition_too_big,  // a condition index beyond the 98 columns of the table
  unmarked_target,    // a path ends at a vertex that carries no state
};

struct SchemeFault {
  SchemeFaultKind kind;
  int vertex;  // the offending vertex
  friend bool operator==(const SchemeFault&, const SchemeFault&) = default;
};

struct TableOutcome {
  std::optional<SchemeFault> fault;  // set: no table was built, the state is as it was
  bool rows_dropped = false;         // a 251st transition was found and dropped
  int walk_stopped_state = 0;        // the first state whose walk passed 98 levels, or 0
  long walk_steps = 0;               // steps taken by all the walks (the work they did)
};

// A vertex of M whose column 2 is 0: the begin vertex and the operator vertices.
bool is_operator_vertex(const SynthState& state, int vertex);

// The first reason, in vertex order, why the scheme is not well formed.
std::optional<SchemeFault> check_scheme(const SynthState& state);

// Every cell of the table -1 and no rows.
void reset_table(SynthState& state);

// The markings and walks of the two kinds. They fill the table, the marks, the counts and
// automaton_kind, but neither the matrix nor the pairs. The scheme must be well formed
// (check_scheme); a path to an unmarked vertex is reported as a fault.
TableOutcome build_moore_table(SynthState& state);
TableOutcome build_mealy_table(SynthState& state);

// From matrix_rows 1 … transition_count (whose targets it sorts within each source and whose
// repeated rows it marks with source 0) to pair_rows: the distinct pairs without self-loops.
void normalise_pairs(SynthState& state);

// Entry RT: checks the scheme, builds the table of the kind, copies its transitions into the
// matrix, normalises the pairs and forgets the codes of an earlier encoding. On a fault nothing
// changes.
TableOutcome compute_structural_table(SynthState& state, AutomatonKind kind);

// "a3": the name of a state of the automaton.
std::string state_name(int state);

}  // namespace tabsynt
