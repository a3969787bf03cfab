// The fields of a microinstruction from Instr to CI in one line, each under its heading, as the
// step screen's microinstruction box and the printed protocol both show them.
#pragma once

#include <array>
#include <string>

#include "vs1emu/core/microprogram.hpp"

namespace vs1emu {

// Instr, 4 blanks, RB, 3, RA, 3, OE, 5, SQ15, 6, SQ0, 5, SB15, 6, SB0, 4, CI.
inline std::string fields_up_to_carry(const Microinstruction& m) {
  constexpr std::array<int, kFieldCount - 1> kBlanksBefore = {0, 4, 3, 3, 5, 6, 5, 6, 4};
  std::string line;
  for (std::size_t i = 0; i < kBlanksBefore.size(); ++i) {
    line.append(static_cast<std::size_t>(kBlanksBefore[i]), ' ');
    line += field_text(m, kFields[i].field);
  }
  return line;
}

}  // namespace vs1emu
