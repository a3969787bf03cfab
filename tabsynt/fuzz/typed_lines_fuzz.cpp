// Lines typed into the inputs of arrays M and UV and of the transition matrix, as the inputs
// take them: each line parsed and stored in its row, "@" finishing the input with its checks.
// The bytes are the lines, one to a '\n'; a line with "@" finishes the current input, and the
// character after its "@" chooses the next one ("u" UV, "p" the matrix, else M). The rows stay
// inside their arrays, the counts inside their bounds, a finished input leaves what its checks
// promise, and the states of a typed matrix are encoded as those of a computed table are.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "proof/fuzzing/expect.hpp"
#include "tabsynt/core/graph_input.hpp"
#include "tabsynt/core/synth_state.hpp"
#include "tabsynt/fuzz/code_rules.hpp"

namespace {

using fuzz::expect;
using tabsynt::InputKind;
using tabsynt::SynthState;

constexpr int kMaxFieldValue = 99;  // a field is one or two characters

void expect_sound_line(const tabsynt::RowLine& row, InputKind kind) {
  expect(row.value_count >= 0 && row.value_count <= tabsynt::value_columns(kind),
         "no more values than the row has columns");
  for (int j = 0; j < row.value_count; ++j)
    expect(row.values[static_cast<std::size_t>(j)] >= 0 &&
               row.values[static_cast<std::size_t>(j)] <= kMaxFieldValue,
           "a value of one or two digits");
  expect(row.row >= 0 && row.row <= (kind == InputKind::matrix ? 999 : kMaxFieldValue),
         "a row number of its digits");
  if (kind != InputKind::matrix && !row.row_number_too_long)
    expect(row.values[0] == row.row && row.value_count >= 1,
           "the row number of M and UV is their first value");
}

void expect_sound_finish(const SynthState& s, InputKind kind, bool passed) {
  expect(s.vertex_count >= 0 && s.vertex_count <= tabsynt::kMaxVertices, "vertex count in M");
  expect(s.uv_count >= 0 && s.uv_count <= tabsynt::kMaxVertices, "row count in UV");
  expect(s.transition_count >= 0 && s.transition_count <= tabsynt::kMaxTransitions,
         "row count in the matrix");
  if (kind == InputKind::m && passed)
    for (int v = 1; v <= s.vertex_count; ++v)
      for (int j = 1; j <= 3; ++j)
        expect(s.m_rows[static_cast<std::size_t>(v)][static_cast<std::size_t>(j)] <= s.vertex_count,
               "a passed M names only its vertices");
  if (kind == InputKind::uv) {
    int largest = 0;
    for (int v = 1; v <= tabsynt::kMaxVertices; ++v)
      largest = std::max<int>(largest, s.condition_of[static_cast<std::size_t>(v)]);
    expect(s.condition_count == largest, "the condition count is the largest index");
  }
  if (kind == InputKind::matrix) {
    expect(s.pair_count == s.transition_count && s.matrix_is_typed, "the pairs are the typed rows");
    for (int r = 1; r <= s.transition_count; ++r)
      for (int j = 1; j <= 2; ++j)
        expect(
            s.pair_rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(j)] <= s.state_count,
            "the state count covers every typed state");
  }
}

// "u" the input of UV, "p" that of the matrix, anything else that of M.
InputKind kind_of(char c) {
  return c == 'u' ? InputKind::uv : c == 'p' ? InputKind::matrix : InputKind::m;
}

// The start of an input as the menu makes it.
void begin(SynthState& s, InputKind kind) {
  tabsynt::begin_input(s, kind);
  if (kind == InputKind::matrix) {
    s.transition_count = 0;
    s.matrix_entered = true;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SynthState s;
  s = SynthState{};
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  InputKind kind = InputKind::m;
  int last_row = 0;
  begin(s, kind);
  for (std::size_t start = 0; start <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    const std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (const std::size_t at = line.find('@'); at != std::string_view::npos) {
      const std::optional<int> bad_row = tabsynt::finish_input(s, kind, last_row);
      expect_sound_finish(s, kind, !bad_row);
      if (kind == InputKind::matrix) tabsynt::fuzzing::expect_sound_codes(s);  // RK after MP
      kind = kind_of(at + 1 < line.size() ? line[at + 1] : 'm');
      last_row = 0;
      begin(s, kind);
      continue;
    }
    const tabsynt::RowLine row = tabsynt::parse_row_line(line, kind);
    expect_sound_line(row, kind);
    // The input ends with its message; the next line starts the same input again.
    if (row.row_number_too_long ||
        (kind == InputKind::matrix && row.row > tabsynt::kMaxTransitions)) {
      if (kind == InputKind::matrix) s.transition_count = tabsynt::kMaxTransitions;
      last_row = 0;
      begin(s, kind);
      continue;
    }
    if (row.row != 0) {
      tabsynt::store_row(s, kind, row);
      last_row = row.row;
    }
  }
  return 0;
}
