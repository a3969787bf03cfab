/*
 * Splits a typed line into a row number and pairs, and stores them in D without making D
 * symmetric; edge_weight settles differing directions when a weight is read. Both functions that
 * write D also call forget_cut.
 */
#include "skival/core/adjacency.hpp"

#include <algorithm>
#include <string>

#include "skival/core/fields.hpp"

namespace skival {

RowLine parse_matrix_row(std::string_view line) {
  RowLine result;
  // In "3 5 7" position 2 is a blank, so the row is 3 and the fields start at position 3.
  const std::size_t digits = separator_at(line, 2) ? 1 : 2;
  result.row = typed_number(line.substr(0, digits));
  result.numbers = read_fields(line, digits + 2, 2);
  return result;
}

RowOutcome store_matrix_row(CutState& state, const RowLine& line) {
  if (line.row < 1 || line.row > kMaxVertices) return RowOutcome::ignored;
  forget_cut(state);
  VertexTable& row = state.adjacency[line.row];
  for (int j = 1; j <= state.graph_size; ++j) row[j] = 0;
  // The row is already zeroed here. A line with only a row number also ends here, since
  // read_fields returns at least one number.
  if (line.numbers.size() % 2 != 0) return RowOutcome::odd_count;
  for (std::size_t k = 0; k + 1 < line.numbers.size(); k += 2) {
    const int column = line.numbers[k];
    if (column >= 1 && column <= state.graph_size) row[column] = line.numbers[k + 1];
  }
  return RowOutcome::stored;
}

void clear_matrix(CutState& state) {
  for (int i = 1; i <= state.graph_size; ++i)
    for (int j = 1; j <= state.graph_size; ++j) state.adjacency[i][j] = 0;
  forget_cut(state);
}

std::string matrix_element(int value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text.insert(0, 2 - text.size(), ' ');
  return text + " ";
}

int edge_weight(const CutState& s, int i, int j) {
  return i == j ? 0 : std::max({s.adjacency[i][j], s.adjacency[j][i], 0});
}

}  // namespace skival
