// The benchmarks' table: 99 rows that run round to the step limit.
#pragma once

#include <string>

#include "vu4emu/core/table.hpp"

namespace vu4emu::bench {

// 99 rows: row n at address n - 1, a CONT falling through to the next, and the last row
// jumping back to 0000, so the run goes round until the step limit.
inline vu4emu::SequencerTable loop_table() {
  vu4emu::SequencerTable table;
  for (int n = 1; n <= 99; ++n) {
    vu4emu::SequencerRow& r = table.row(n);
    const int a = n - 1;
    r.N = (n < 10 ? "0" : "") + std::to_string(n);
    r.Adr = {'0', static_cast<char>('0' + a / 64), static_cast<char>('0' + a / 8 % 8),
             static_cast<char>('0' + a % 8)};
    r.Mnem = n == 99 ? "CJP." : "CONT";
    r.Inst = n == 99 ? "03" : "14";
    r.P = n == 99 ? "0000" : "xxxx";
    r.X = "7";
    r.CCE = "0";
    r.COM = "1";
    r.RLD = "1";
    r.CI = "1";
    r.M = r.V = "xxxx";
    r.LC = "xxxxxx";
    r.OE = "0";
  }
  return table;
}

}  // namespace vu4emu::bench
