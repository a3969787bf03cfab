/*
 * Empties array, conflicts and subsets together and records the form being used.
 */
#include "partimop/screens/state.hpp"

namespace partimop {

void clear_arrays(PartimopState& state, InputForm form) {
  clear_array_m(state.m);
  clear_conflicts(state.conflicts, form);
  clear_subsets(state.subsets);
  state.form = form;
}

}  // namespace partimop
