// Schemes and tables for the core tests, written as they are typed.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "tabsynt/core/state_encoding.hpp"
#include "tabsynt/core/synth_state.hpp"
#include "tabsynt/core/transition_table.hpp"

namespace tabsynt::testing {

struct Triple {
  int a, b, c;
};

// A state with arrays M and UV (rows 1, 2, … in order) and their finish steps done by hand.
inline SynthState scheme(std::initializer_list<Triple> m, std::initializer_list<Triple> uv) {
  SynthState s;
  for (const Triple& row : m) {
    ++s.vertex_count;
    s.m_rows[static_cast<std::size_t>(s.vertex_count)] = {
        0, static_cast<Value>(row.a), static_cast<Value>(row.b), static_cast<Value>(row.c)};
  }
  for (const Triple& row : uv) {
    ++s.uv_count;
    s.uv_rows[static_cast<std::size_t>(s.uv_count)] = {
        0, static_cast<Value>(row.a), static_cast<Value>(row.b), static_cast<Value>(row.c)};
    s.condition_of[static_cast<std::size_t>(row.b)] = static_cast<Value>(row.c);
    if (row.c > s.condition_count) s.condition_count = static_cast<Value>(row.c);
  }
  return s;
}

// The example scheme: 1 → 2 → 3; vertex 3 tests x1: 0 → 4, 1 → 5; 4 and 5 end.
inline SynthState example_scheme() {
  return scheme({{1, 0, 2}, {2, 0, 3}, {3, 4, 5}, {4, 0, 1}, {5, 0, 1}}, {{1, 3, 1}});
}

// The example scheme's automaton of a kind, built by RT and encoded by RK.
inline SynthState built(AutomatonKind kind) {
  SynthState s = example_scheme();
  EXPECT_FALSE(compute_structural_table(s, kind).fault);
  EXPECT_TRUE(encode_states(s));
  return s;
}

// Rows 1 … transition_count of the table, cells 1 … condition_count + 2.
inline std::vector<std::vector<int>> table_of(const SynthState& s) {
  std::vector<std::vector<int>> out;
  for (int r = 1; r <= s.transition_count; ++r) {
    std::vector<int> row;
    for (int j = 1; j <= s.condition_count + 2; ++j)
      row.push_back(s.table_rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(j)]);
    out.push_back(row);
  }
  return out;
}

inline std::vector<std::vector<int>> marks_of(const SynthState& s) {
  std::vector<std::vector<int>> out;
  for (int k = 1; k <= s.mark_count; ++k)
    out.push_back(
        {s.mark_rows[static_cast<std::size_t>(k)][1], s.mark_rows[static_cast<std::size_t>(k)][2]});
  return out;
}

inline std::vector<std::vector<int>> pairs_of(const SynthState& s) {
  std::vector<std::vector<int>> out;
  for (int p = 1; p <= s.pair_count; ++p)
    out.push_back(
        {s.pair_rows[static_cast<std::size_t>(p)][1], s.pair_rows[static_cast<std::size_t>(p)][2]});
  return out;
}

// A typed matrix, rows 1, 2, … in order, finished.
inline void set_matrix(SynthState& s, std::initializer_list<std::pair<int, int>> rows) {
  s.transition_count = 0;
  for (const auto& [a, b] : rows) {
    ++s.transition_count;
    s.matrix_rows[static_cast<std::size_t>(s.transition_count)] = {0, static_cast<Value>(a),
                                                                   static_cast<Value>(b)};
  }
}

}  // namespace tabsynt::testing
