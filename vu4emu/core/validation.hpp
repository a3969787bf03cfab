// The faults of a microprogram: the codes the validation and the engine raise, and the
// validation of the whole table before every run and every step-by-step execution.
#pragma once

#include "vu4emu/core/table.hpp"

namespace vu4emu {

// Codes 1, 4, 5 and 20 are raised by the engine (20 also by the validation), the others by the
// validation alone.
enum class SequencerError {
  none = 0,
  address_overflow = 1,    // an address stepped past 7777
  undefined_signals = 4,   // MS, CCE, COM undefined
  undefined_cce = 5,       // CCE undefined
  numbering = 6,           // N is not the row's own number
  unknown_inst = 7,        // Inst is not 0 … 15
  unknown_mnem = 8,        // Mnem is not one of the sixteen
  mnem_inst_mismatch = 9,  // Inst is not the code of Mnem
  no_microprogram = 10,    // row 1 is empty
  bad_adr = 11,
  bad_p = 12,
  bad_x = 13,
  bad_cce = 14,
  bad_com = 15,
  bad_rld = 16,
  bad_ci = 17,
  bad_m = 18,
  bad_v = 19,
  bad_lc = 20,  // a character of LC, or the selected LC signal during a run
  bad_oe = 21,
};

constexpr int error_code(SequencerError e) {
  return static_cast<int>(e);
}

struct Validation {
  SequencerError error = SequencerError::none;
  int row = 0;    // the row of the fault
  int count = 0;  // the rows of the microprogram, 1 … count

  bool operator==(const Validation&) const = default;
};

// The microprogram is rows 1 up to, not including, the first row whose N is ".."; all 100 rows
// when no row has it. The numbering of every row is tested first, then the fields row by row;
// the first fault ends the validation.
Validation validate_table(const SequencerTable& table);

}  // namespace vu4emu
