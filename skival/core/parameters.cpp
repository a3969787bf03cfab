/*
 * Handles the forbidden vertices and the cut format in separate steps: parse a line, check the
 * numbers, store them. Parsing and checking do not touch CutState, and the setters store what they
 * are given unchecked, so a caller checks first. Both checks compare with the vertex count, which
 * therefore has to be known before them.
 */
#include "skival/core/parameters.hpp"

#include <algorithm>
#include <array>

#include "skival/core/fields.hpp"

namespace skival {

namespace {

std::vector<int> at_most(std::vector<int> numbers, std::size_t count) {
  if (numbers.size() > count) numbers.resize(count);
  return numbers;
}

// Slot 0 stays unused, so a table of 100 holds 99 numbers and the rest are dropped. The table is
// cleared first, so a shorter list leaves nothing of a longer one behind.
template <std::size_t N>
void store_list(std::array<int, N>& table, int& count, const std::vector<int>& numbers) {
  table = {};
  count = 0;
  for (int n : numbers) {
    if (count + 1 >= static_cast<int>(N)) break;
    table[++count] = n;
  }
}

}  // namespace

int vertex_count_of(std::string_view line) {
  return typed_number(line);
}

std::vector<int> parse_forbidden_list(std::string_view line) {
  return at_most(read_fields(line, 1, 2), kMaxForbidden);
}

ForbiddenCheck check_forbidden(const std::vector<int>& vertices, int graph_size) {
  if (static_cast<int>(vertices.size()) > graph_size) return ForbiddenCheck::more_than_vertices;
  std::array<bool, kTableSize> seen{};
  for (int v : vertices) {
    // The range tests come before seen[v], which keeps the index inside the table.
    if (v < 1 || v > graph_size || v > kMaxVertices || seen[v]) return ForbiddenCheck::wrong_vertex;
    seen[v] = true;
  }
  return ForbiddenCheck::accepted;
}

void set_graph_size(CutState& state, int vertices) {
  state.graph_size = vertices;
  forget_cut(state);
}

void set_forbidden(CutState& state, const std::vector<int>& vertices) {
  store_list(state.forbidden, state.forbidden_count, vertices);
}

bool is_forbidden(const CutState& state, int v) {
  for (int i = 1; i <= state.forbidden_count && i <= kMaxForbidden; ++i)
    if (state.forbidden[i] == v) return true;
  return false;
}

std::vector<int> parse_cut_format(std::string_view line) {
  // A step of 4 passes over three characters after a size: "1,3 2,4 3,5" is read at positions 3, 7
  // and 11 and gives 3, 4, 5.
  return at_most(read_fields(line, 3, 4), kMaxPieces);
}

bool format_fits(const std::vector<int>& sizes, int graph_size) {
  long sum = 0;
  for (int s : sizes) sum += s;
  return sum == graph_size;
}

void set_cut_format(CutState& state, const std::vector<int>& sizes) {
  store_list(state.piece_sizes, state.piece_count, sizes);
}

std::string format_pairs(const CutState& state) {
  std::string text;
  for (int i = 1; i <= state.piece_count && i <= kMaxPieces; ++i)
    text += std::to_string(i) + "," + std::to_string(state.piece_sizes[i]) + " ";
  return text;
}

}  // namespace skival
