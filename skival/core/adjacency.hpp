// The adjacency matrix D as the student types it: one line per row, the row number and then the
// non-zero elements of the row as (column, value) pairs.
#pragma once

#include <string_view>
#include <vector>

#include "skival/core/cut_state.hpp"

namespace skival {

// A typed row line split into its row number and the numbers after it.
struct RowLine {
  int row = 0;
  std::vector<int> numbers;  // column, value, column, value, …
};

// The row number is the first character when the second is a separator, otherwise the first two;
// the numbers start after it and one separator.
RowLine parse_matrix_row(std::string_view line);

enum class RowOutcome {
  stored,
  odd_count,  // the row was cleared and nothing stored
  ignored,    // a row number below 1: nothing changed
};

// Clears row r over columns 1 … graph_size, then stores the pairs (a later pair for the same
// column wins; a column outside 1 … graph_size is left out). The last run's results are
// forgotten unless the line is ignored.
RowOutcome store_matrix_row(CutState& state, const RowLine& line);

// A new matrix: D to 0 over 1 … graph_size, and the last run's results forgotten.
void clear_matrix(CutState& state);

// The weight of the edge i-j: the larger of D[i][j] and D[j][i] (the matrix need not be
// symmetric), 0 on the diagonal and for no edge (a negative element counts as none).
int edge_weight(const CutState& state, int i, int j);

// The element of row i, column j right-aligned in two characters and a blank.
std::string matrix_element(int value);

}  // namespace skival
