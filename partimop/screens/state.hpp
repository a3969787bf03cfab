// The program's one state record: everything partimop keeps from start-up to exit.
#pragma once

#include "partimop/core/array_m.hpp"
#include "partimop/core/partition.hpp"
#include "toolkit/windows.hpp"

namespace partimop {

// In test mode the correction of array M types into the current window instead of opening its
// own, and the viewer shows "test.pas".
enum class ShellMode { normal, test };

struct PartimopState {
  ArrayM m;
  InputForm form = InputForm::compatibility;
  ConflictMatrix conflicts;
  SubsetTable subsets;

  int last_item = 1;  // of the main bar, 1-7
  ShellMode mode = ShellMode::normal;
  bool missing_file = false;  // the viewer could not open its file
  toolkit::partimop_flavour::CursorMemory cursor;
};

// Array M, the conflicts and the subsets cleared for a new entry in the given form (n = 0, no
// subsets).
void clear_arrays(PartimopState& state, InputForm form);

}  // namespace partimop
