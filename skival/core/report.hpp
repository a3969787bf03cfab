// The printed report of a variant: the parameters, the matrix D, the vertex characteristics and
// the pieces of the last run, with a pause for a new sheet of paper every 56 counted lines. When
// no run has cut the present parameters and matrix, one line says so where the pieces stand.
#pragma once

#include <string>
#include <vector>

#include "skival/core/cut_state.hpp"

namespace skival {

inline constexpr int kLinesPerSheet = 56;

struct ReportLine {
  std::string text;  // CP866, without its line end
  bool new_sheet_after = false;
};

std::vector<ReportLine> report_lines(const CutState& state);

}  // namespace skival
