// The input lines of arrays M and UV and of the transition matrix, and the finishing of each
// input with its checks.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "menushell/typed_fields.hpp"
#include "tabsynt/core/synth_state.hpp"

namespace tabsynt {

enum class InputKind { m, uv, matrix };

// The number of values a row of the input holds (3 for M and UV, 2 for the matrix).
int value_columns(InputKind kind);

using menushell::is_separator;
using menushell::separator_at;
using menushell::typed_number;

struct RowLine {
  int row = 0;                       // 0: the line addresses no row and is ignored
  bool row_number_too_long = false;  // M and UV: three or more characters before a separator
  std::array<int, 3> values{};       // values[0 … value_count-1], at most value_columns(kind)
  int value_count = 0;
};

// A typed line: the row number, then the values, each field one or two characters followed by
// one separator (a position beyond the line counts as a separator). For M and UV the row number
// is also the first value; for the matrix the values begin after the row number and one
// separator.
RowLine parse_row_line(std::string_view line, InputKind kind);

// Stores the values of a parsed line in its row; columns without a value keep theirs. A row
// outside the array is not stored.
void store_row(SynthState& state, InputKind kind, const RowLine& line);

// The finish steps after "@"; last_row is the row of the last line parsed in this input, 0 when
// none was. finish_m and finish_uv return the first row whose numbers exceed the vertex count
// (for UV only the vertex column counts). finish_matrix makes the typed rows the pairs and
// forgets the codes of an earlier encoding.
std::optional<int> finish_m(SynthState& state, int last_row);
std::optional<int> finish_uv(SynthState& state, int last_row);
void finish_matrix(SynthState& state, int last_row);

// What one typed line did to its input: "@" ended it, its row number does not fit the array
// (three or more characters in M and UV, a row beyond 250 in the matrix), or it was taken (a line
// that addresses no row is ignored).
enum class LineOutcome { taken, end_of_input, row_refused };

// One typed line of an input; a row it stores becomes last_row.
LineOutcome take_line(SynthState& state, InputKind kind, std::string_view line, int& last_row);

// Entering the UV input clears the conditions of all vertices.
void clear_conditions(SynthState& state);

// The start of an input of a kind: UV's clears the conditions.
void begin_input(SynthState& state, InputKind kind);

// The finish step of an input of a kind (finish_m, finish_uv or finish_matrix); the matrix gives
// nullopt.
std::optional<int> finish_input(SynthState& state, InputKind kind, int last_row);

}  // namespace tabsynt
