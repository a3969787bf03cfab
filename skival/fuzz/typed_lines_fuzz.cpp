// Lines typed into the parameter dialogue and the matrix input, taken as the dialogue and the
// input take them. The bytes are the lines, one to a '\n'; the first character of a line says
// what it answers: "n" the vertex count, "f" the forbidden list, "c" the cut format, anything
// else a row of the matrix (the whole line). The numbers read keep to one or two digits, only
// accepted parameters are stored, the rows stay inside the graph, and the cut of whatever was
// typed is a partition or the refusal.
#include <cstdint>
#include <string_view>
#include <vector>

#include "proof/fuzzing/expect.hpp"
#include "skival/core/adjacency.hpp"
#include "skival/core/fields.hpp"
#include "skival/core/parameters.hpp"
#include "skival/fuzz/cut_rules.hpp"

namespace {

using fuzz::expect;

void expect_small_numbers(const std::vector<int>& numbers, std::size_t most) {
  expect(!numbers.empty() && numbers.size() <= most, "at least one number, at most the table's");
  for (int n : numbers) expect(n >= 0 && n <= 99, "a number of one or two digits");
}

void vertex_count(skival::CutState& s, std::string_view line) {
  const int n = skival::vertex_count_of(line);
  expect(n >= 0 && n <= 32767, "a vertex count that stops growing");
  if (n > skival::kMaxVertices) return;  // Ош.: the dialogue ends
  s.graph_size = n;
  skival::set_forbidden(s, {});
}

void forbidden_list(skival::CutState& s, std::string_view line) {
  const std::vector<int> vertices = skival::parse_forbidden_list(line);
  expect_small_numbers(vertices, skival::kMaxForbidden);
  if (skival::check_forbidden(vertices, s.graph_size) != skival::ForbiddenCheck::accepted) return;
  skival::set_forbidden(s, vertices);
  expect(s.forbidden_count == static_cast<int>(vertices.size()), "the list is kept whole");
}

void cut_format(skival::CutState& s, std::string_view line) {
  const std::vector<int> sizes = skival::parse_cut_format(line);
  expect_small_numbers(sizes, skival::kMaxPieces);
  if (!skival::format_fits(sizes, s.graph_size)) return;  // typed again
  skival::set_cut_format(s, sizes);
  expect(s.piece_count == static_cast<int>(sizes.size()), "the format is kept whole");
}

void matrix_row(skival::CutState& s, std::string_view line) {
  const skival::RowLine row = skival::parse_matrix_row(line);
  expect(row.row >= 0 && row.row <= 99, "a row number of one or two digits");
  expect_small_numbers(row.numbers, line.size() + 1);
  const skival::Matrix before = s.adjacency;
  skival::store_matrix_row(s, row);
  for (int i = 0; i < skival::kTableSize; ++i)
    for (int j = 0; j < skival::kTableSize; ++j)
      if (i != row.row || j < 1 || j > s.graph_size)
        expect(s.adjacency[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] ==
                   before[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)],
               "a row changes only its own elements");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static skival::CutState state;
  state = skival::CutState{};
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    const std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    const std::string_view answer = line.empty() ? line : line.substr(1);
    switch (line.empty() ? '\0' : line[0]) {
      case 'n':
        vertex_count(state, answer);
        break;
      case 'f':
        forbidden_list(state, answer);
        break;
      case 'c':
        cut_format(state, answer);
        break;
      default:
        matrix_row(state, line);
    }
  }
  skival::fuzzing::expect_sound_cut(state);
  return 0;
}
