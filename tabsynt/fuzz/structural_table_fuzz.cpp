// Arrays M and UV decoded from the bytes, stored and finished as the inputs do, then the
// structural table of a Moore and of a Mealy automaton computed from them and the states of each
// encoded. Every computation ends, with a table or with the fault that refuses one, within a
// bound on the steps of its walks; a refused table changes nothing, and a table, its pairs and
// the codes keep the rules the listings rely on.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "proof/fuzzing/expect.hpp"
#include "tabsynt/core/graph_input.hpp"
#include "tabsynt/core/synth_state.hpp"
#include "tabsynt/core/transition_table.hpp"
#include "tabsynt/fuzz/code_rules.hpp"

namespace {

using fuzz::expect;
using tabsynt::SynthState;

// The bytes, one at a time; 0 once they are used up.
struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t next = 0;
  int take() { return next < size ? data[next++] : 0; }
};

// A vertex number, mostly one of the scheme's (0 or beyond it now and then, as typed).
int vertex(Bytes& in, int vertices) {
  const int b = in.take();
  return b < 224 ? 1 + b % std::max(vertices, 1) : (b - 224) * 3;
}

// A row typed into M or UV: the row number, then two values.
void type_row(SynthState& s, tabsynt::InputKind kind, int row, int a, int b) {
  tabsynt::RowLine line;
  line.row = row;
  line.values = {row, a, b};
  line.value_count = 3;
  tabsynt::store_row(s, kind, line);
}

// M: the vertex count, then for every vertex 0 (operator vertex) or its successor for x = 0,
// and its successor. UV: a row for each conditional vertex, with a condition index.
bool decode_scheme(SynthState& s, Bytes& in) {
  const int vertices = in.take() % 100;
  for (int v = 1; v <= vertices; ++v) {
    const int kind = in.take();
    const int successor0 = kind < 128 ? 0 : vertex(in, vertices);
    const int successor1 = vertex(in, vertices);
    type_row(s, tabsynt::InputKind::m, v, successor0, successor1);
  }
  if (tabsynt::finish_m(s, vertices)) return false;  // the input asks for M again
  tabsynt::clear_conditions(s);
  int uv_rows = 0;
  for (int v = 1; v <= vertices; ++v) {
    if (s.m_rows[static_cast<std::size_t>(v)][2] == 0) continue;
    const int b = in.take();
    // Now and then none (0) or one past the columns of the table (99).
    const int condition = b < 240 ? 1 + b % 8 : std::min((b - 240) * 7, 99);
    type_row(s, tabsynt::InputKind::uv, ++uv_rows, v, condition);
  }
  return !tabsynt::finish_uv(s, uv_rows);
}

// The parts of the state a table computation writes.
bool same_results(const SynthState& a, const SynthState& b) {
  return a.table_rows == b.table_rows && a.mark_rows == b.mark_rows &&
         a.matrix_rows == b.matrix_rows && a.pair_rows == b.pair_rows &&
         a.transition_count == b.transition_count && a.pair_count == b.pair_count &&
         a.state_count == b.state_count && a.mark_count == b.mark_count &&
         a.automaton_kind == b.automaton_kind;
}

void expect_sound_table(const SynthState& s, tabsynt::AutomatonKind kind) {
  expect(s.automaton_kind == kind, "the table is of the kind asked for");
  expect(s.transition_count >= 0 && s.transition_count <= tabsynt::kMaxTransitions,
         "at most 250 rows");
  expect(s.state_count >= 0 && s.state_count <= s.mark_count, "a state for a mark at the most");
  for (int r = 1; r <= s.transition_count; ++r) {
    const tabsynt::TableRow& row = s.table_rows[static_cast<std::size_t>(r)];
    expect(row[1] >= 1 && row[1] <= s.state_count, "a row leaves one of the states");
    expect(row[2] >= 1 && row[2] <= s.state_count, "a row enters one of the states");
    for (int l = 1; l <= s.condition_count; ++l)
      expect(
          row[static_cast<std::size_t>(l + 2)] >= -1 && row[static_cast<std::size_t>(l + 2)] <= 1,
          "a condition is 0, 1 or not tested");
  }
  std::set<std::pair<int, int>> pairs;
  for (int p = 1; p <= s.pair_count; ++p) {
    const tabsynt::PairRow& pair = s.pair_rows[static_cast<std::size_t>(p)];
    expect(pair[1] != pair[2], "no pair of a state with itself");
    expect(pairs.insert({pair[1], pair[2]}).second, "every pair once");
  }
  expect(s.pair_count <= s.transition_count, "no more pairs than rows");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in{data, size};
  auto typed = std::make_unique<SynthState>();
  if (!decode_scheme(*typed, in)) return 0;
  for (const tabsynt::AutomatonKind kind :
       {tabsynt::AutomatonKind::moore, tabsynt::AutomatonKind::mealy}) {
    auto s = std::make_unique<SynthState>(*typed);
    const tabsynt::TableOutcome outcome = tabsynt::compute_structural_table(*s, kind);
    // One walk from every state at the most, each stopped at its limit.
    expect(outcome.walk_steps <= typed->vertex_count * tabsynt::kWalkStepLimit,
           "the walks end within their bound");
    if (outcome.fault) {
      expect(same_results(*s, *typed), "a refused table changes nothing");
      continue;
    }
    expect_sound_table(*s, kind);
    tabsynt::fuzzing::expect_sound_codes(*s);
  }
  return 0;
}
