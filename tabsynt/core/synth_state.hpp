// The program-wide record of tabsynt: the graph scheme typed as arrays M and UV, the transition
// matrix, the structural transition table with its marking vector, the state pairs and the state
// codes, with their counts. All tables are 1-based; index 0 is never used.
#pragma once

#include <array>
#include <cstdint>

namespace tabsynt {

using Value = std::int16_t;

inline constexpr int kMaxVertices = 99;      // rows of M and UV
inline constexpr int kMaxTransitions = 250;  // rows of the matrix, the pairs and the table
inline constexpr int kTableColumns = 100;    // source, target and up to 98 conditions
inline constexpr int kMaxConditions = kTableColumns - 2;
inline constexpr int kMaxStates = 100;

// One row of M or UV: columns 1-3.
using TripleRow = std::array<Value, 4>;
// One row of the matrix or the pairs: source (1) and target (2).
using PairRow = std::array<Value, 3>;
using TableRow = std::array<Value, kTableColumns + 1>;

enum class AutomatonKind { none, mealy, moore };

struct SynthState {
  // Array M: row v = (v, successor for x = 0 or 0 for an operator vertex, successor).
  std::array<TripleRow, kMaxVertices + 1> m_rows{};
  // Array UV: (row, conditional vertex, index of its condition).
  std::array<TripleRow, kMaxVertices + 1> uv_rows{};
  // The condition index of every vertex (0: none); entry 100 exists only to be cleared.
  std::array<Value, kMaxVertices + 2> condition_of{};
  std::array<PairRow, kMaxTransitions + 1> matrix_rows{};
  std::array<PairRow, kMaxTransitions + 1> pair_rows{};
  // (source state, target state, x1 … xL): 0, 1 or -1 for a condition not tested.
  std::array<TableRow, kMaxTransitions + 1> table_rows{};
  // The marking vector: (vertex, state).
  std::array<PairRow, kMaxVertices + 1> mark_rows{};
  std::array<Value, kMaxStates + 1> state_code{};

  Value vertex_count = 0;
  Value uv_count = 0;
  Value transition_count = 0;
  Value pair_count = 0;
  Value state_count = 0;
  Value condition_count = 0;
  Value mark_count = 0;
  Value code_width = 0;

  AutomatonKind automaton_kind = AutomatonKind::none;
  // The matrix has been typed (entry MP) at least once.
  bool matrix_entered = false;
  // The matrix rows are the ones typed through entry MP, not the transitions of a table, so that
  // the listing of the matrix takes corrections to them; false once a table has replaced them.
  bool matrix_is_typed = false;
  // The codes belong to the current matrix: RK has encoded it, and no table or matrix input has
  // replaced it since.
  bool states_encoded = false;
};

}  // namespace tabsynt
