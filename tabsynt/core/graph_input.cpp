/*
 * Turns typed lines into the rows of a scheme, its conditions or a transition matrix, held in
 * SynthState. begin_input comes first, take_line then handles the lines one by one, and
 * finish_input gets the last row number and derives the counts. Rows are stored as soon as they
 * are read, so a refusal at the end leaves them in the state.
 */
#include "tabsynt/core/graph_input.hpp"

#include <algorithm>
#include <string>

#include "tabsynt/core/state_encoding.hpp"

namespace tabsynt {
namespace {

int row_capacity(InputKind kind) {
  return kind == InputKind::matrix ? kMaxTransitions : kMaxVertices;
}

}  // namespace

int value_columns(InputKind kind) {
  return kind == InputKind::matrix ? 2 : 3;
}

RowLine parse_row_line(std::string_view line, InputKind kind) {
  RowLine out;
  std::size_t length = 0;
  // The first separator fixes the width of the row number: "5 0 1" gives one digit, "12 0 1" two.
  // Without one by column 3, a matrix line takes three digits, while the other kinds refuse it, as
  // with "100 0 1".
  if (separator_at(line, 2)) {
    length = 1;
  } else if (separator_at(line, 3)) {
    length = 2;
  } else if (kind == InputKind::matrix) {
    length = 3;
  } else {
    out.row_number_too_long = true;
    return out;
  }
  out.row = typed_number(menushell::characters(line, 1, length));
  // A matrix line is read from behind its row number, so "1 2 5" gives 2, 5; the other kinds keep
  // the number as column 1, so "3 4 5" gives 3, 4, 5.
  const std::vector<int> fields =
      menushell::read_fields(line, kind == InputKind::matrix ? length + 2 : 1, 2);
  out.value_count = std::min(static_cast<int>(fields.size()), value_columns(kind));
  std::copy_n(fields.begin(), out.value_count, out.values.begin());
  return out;
}

void store_row(SynthState& state, InputKind kind, const RowLine& line) {
  if (line.row < 1 || line.row > row_capacity(kind)) return;
  const auto r = static_cast<std::size_t>(line.row);
  // Columns the line doesn't give keep their earlier values.
  for (int j = 1; j <= line.value_count; ++j) {
    const auto v = static_cast<Value>(line.values[static_cast<std::size_t>(j - 1)]);
    const auto c = static_cast<std::size_t>(j);
    switch (kind) {
      case InputKind::m:
        state.m_rows[r][c] = v;
        break;
      case InputKind::uv:
        state.uv_rows[r][c] = v;
        break;
      case InputKind::matrix:
        state.matrix_rows[r][c] = v;
        break;
    }
  }
}

std::optional<int> finish_m(SynthState& state, int last_row) {
  // The count never shrinks: input ending at row 2 over a count of 5 leaves 5.
  state.vertex_count = static_cast<Value>(std::max<int>(state.vertex_count, last_row));
  for (int i = 1; i <= state.vertex_count; ++i)
    for (int j = 1; j <= 3; ++j)
      if (state.m_rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] >
          state.vertex_count)
        return i;
  return std::nullopt;
}

std::optional<int> finish_uv(SynthState& state, int last_row) {
  state.uv_count = static_cast<Value>(std::max<int>(state.uv_count, last_row));
  for (int i = 1; i <= state.uv_count; ++i) {
    const TripleRow& row = state.uv_rows[static_cast<std::size_t>(i)];
    // When two rows name the same vertex, the later one wins.
    if (row[2] >= 1 && row[2] <= kMaxVertices)
      state.condition_of[static_cast<std::size_t>(row[2])] = row[3];
  }
  state.condition_count = 0;
  for (int v = 1; v <= kMaxVertices; ++v)
    state.condition_count =
        std::max(state.condition_count, state.condition_of[static_cast<std::size_t>(v)]);
  for (int i = 1; i <= state.uv_count; ++i)
    if (state.uv_rows[static_cast<std::size_t>(i)][2] > state.vertex_count) return i;
  return std::nullopt;
}

void finish_matrix(SynthState& state, int last_row) {
  state.transition_count = static_cast<Value>(std::max<int>(state.transition_count, last_row));
  state.state_count = 0;
  for (int r = 1; r <= state.transition_count; ++r) {
    const PairRow& row = state.matrix_rows[static_cast<std::size_t>(r)];
    // The pairs are a copy, so work on them leaves the typed matrix as it was.
    state.pair_rows[static_cast<std::size_t>(r)] = row;
    state.state_count = std::max({state.state_count, row[1], row[2]});
  }
  state.pair_count = state.transition_count;
  state.matrix_is_typed = true;
  forget_codes(state);
}

void clear_conditions(SynthState& state) {
  state.condition_of.fill(0);
}

void begin_input(SynthState& state, InputKind kind) {
  // finish_uv only sets the vertices its rows name, so old conditions must go first.
  if (kind == InputKind::uv) clear_conditions(state);
}

std::optional<int> finish_input(SynthState& state, InputKind kind, int last_row) {
  switch (kind) {
    case InputKind::m:
      return finish_m(state, last_row);
    case InputKind::uv:
      return finish_uv(state, last_row);
    case InputKind::matrix:
      break;
  }
  finish_matrix(state, last_row);
  return std::nullopt;
}

LineOutcome take_line(SynthState& state, InputKind kind, std::string_view line, int& last_row) {
  // An "@" anywhere ends the input, and the rest of that line is dropped.
  if (line.find('@') != std::string_view::npos) return LineOutcome::end_of_input;
  const RowLine row = parse_row_line(line, kind);
  if (row.row_number_too_long || (kind == InputKind::matrix && row.row > kMaxTransitions))
    return LineOutcome::row_refused;
  // Row 0 is accepted but stores nothing and leaves last_row alone.
  if (row.row != 0) {
    store_row(state, kind, row);
    last_row = row.row;
  }
  return LineOutcome::taken;
}

}  // namespace tabsynt
