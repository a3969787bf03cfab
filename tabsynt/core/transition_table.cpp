/*
 * Marks a graph scheme with automaton states and turns the paths between marked places into table
 * rows. compute_structural_table checks the scheme, lets a TableBuilder fill a copy of the record,
 * derives matrix and pairs from the rows, and assigns the copy back only when no fault arose. The
 * builder places its marks before it expands a state, because the target of a row is looked up
 * among them. One path stack and one condition vector serve the walks in turn, so each walk resets
 * them.
 */
#include "tabsynt/core/transition_table.hpp"

#include <algorithm>
#include <memory>

#include "tabsynt/core/state_encoding.hpp"

namespace tabsynt {
namespace {

// A push beyond this depth fails and ends the walk of the current state only: its rows so far
// stay, and the remaining states are still expanded.
inline constexpr int kStackLevels = 98;

enum Branch { kBranch0 = 2, kBranch1 = 3 };  // the column of M that the branch follows

std::size_t index(int i) {
  return static_cast<std::size_t>(i);
}

int col2(const SynthState& s, int v) {
  return s.m_rows[index(v)][2];
}
int col3(const SynthState& s, int v) {
  return s.m_rows[index(v)][3];
}

bool in_scheme(const SynthState& s, int v) {
  return v >= 1 && v <= s.vertex_count;
}

// One computation of the table: the condition vector, the path stack and sets, the marks.
class TableBuilder {
 public:
  TableBuilder(SynthState& state, AutomatonKind kind) : s_(state), kind_(kind) { x_.fill(-1); }

  TableOutcome build() {
    // The counts are the append positions of marks and rows, so they must be 0 before either build
    // adds anything.
    reset_table(s_);
    s_.automaton_kind = kind_;
    if (kind_ == AutomatonKind::moore) {
      build_moore();
    } else {
      build_mealy();
    }
    return outcome_;
  }

 private:
  bool mealy() const { return kind_ == AutomatonKind::mealy; }
  bool stopped() const { return outcome_.fault.has_value() || outcome_.rows_dropped; }
  int condition(int v) const { return s_.condition_of[index(v)]; }
  // Vertices that test the same condition write the same entry, as the table has a column per
  // condition, not per vertex.
  void set_condition(int v, Value value) { x_[index(condition(v))] = value; }

  // Both builds mark a vertex at most once, so the marks never outnumber the vertices and fit
  // mark_rows.
  void add_mark(int vertex, int state) {
    ++s_.mark_count;
    s_.mark_rows[index(s_.mark_count)] = {0, static_cast<Value>(vertex), static_cast<Value>(state)};
    marked_[index(vertex)] = true;
  }

  // The state a path ending at vertex t leads to: Moore, the first mark on t (its position is
  // its state); Mealy, the state of the last mark on t. 0 when t carries no mark.
  int target_state(int t) const {
    if (mealy()) {
      for (int k = s_.mark_count; k >= 1; --k)
        if (s_.mark_rows[index(k)][1] == t) return s_.mark_rows[index(k)][2];
    } else {
      for (int k = 1; k <= s_.mark_count; ++k)
        if (s_.mark_rows[index(k)][1] == t) return k;
    }
    return 0;
  }

  // Appends the current conditions as a transition from source_ to the state of vertex t. The
  // count rises only after both checks, so a refused row leaves no trace. Either refusal ends the
  // whole build, but only a fault makes compute_structural_table discard the table; after a
  // dropped row the first 250 are kept.
  void add_table_row(int t) {
    if (stopped()) return;
    const int r = s_.transition_count + 1;
    if (r > kMaxTransitions) {
      outcome_.rows_dropped = true;
      return;
    }
    const int target = target_state(t);
    if (target == 0) {
      outcome_.fault = SchemeFault{SchemeFaultKind::unmarked_target, t};
      return;
    }
    s_.transition_count = static_cast<Value>(r);
    TableRow& row = s_.table_rows[index(r)];
    row[1] = static_cast<Value>(source_);
    row[2] = static_cast<Value>(target);
    for (int l = 1; l <= s_.condition_count; ++l) row[index(l + 2)] = x_[index(l)];
  }

  bool push(int vertex, int branch) {
    if (depth_ == kStackLevels) return false;
    ++depth_;
    stack_[index(depth_)] = {vertex, branch};
    return true;
  }

  // The top level is left out, because the caller has just pushed the vertex it asks about.
  bool on_lower_level(int vertex) const {
    for (int level = 1; level < depth_; ++level)
      if (stack_[index(level)].vertex == vertex) return true;
    return false;
  }

  void walk_stopped() {
    if (outcome_.walk_stopped_state == 0) outcome_.walk_stopped_state = source_;
  }

  // Pops finished levels; false when the stack is empty. Otherwise the top level now follows
  // its branch for condition 1.
  bool backtrack() {
    for (;;) {
      // A level on branch 0 stays and turns to branch 1. One on branch 1 is finished, and its
      // condition returns to -1 so that rows found later from lower levels do not show it.
      Level& top = stack_[index(depth_)];
      if (top.branch == kBranch0) {
        top.branch = kBranch1;
        return true;
      }
      set_condition(top.vertex, -1);
      on_path_[index(top.vertex)] = false;
      if (--depth_ == 0) return false;
    }
  }

  // Every path from the conditional vertex start to the next marked place, condition 0 first,
  // depth first; home is the vertex whose state is expanded. The conditions are all untested
  // again afterwards, also when the walk was stopped.
  void walk(int home, int start) {
    follow_paths(home, start);
    // Rows added without a walk copy x_ too and would otherwise show conditions left over from
    // this one.
    x_.fill(-1);
  }

  void follow_paths(int home, int start) {
    on_path_.fill(false);
    depth_ = 0;
    push(start, kBranch0);
    for (long steps = 0;; ++steps, ++outcome_.walk_steps) {
      if (stopped()) return;
      // steps counts this walk alone, while outcome_.walk_steps runs on over all walks.
      if (steps == kWalkStepLimit) return walk_stopped();
      const Level top = stack_[index(depth_)];
      const int c = top.vertex;
      // Both are set again on every step, since popping a level with the same vertex or condition
      // may have reset them.
      on_path_[index(c)] = true;
      set_condition(c, top.branch == kBranch0 ? 0 : 1);
      const int w = top.branch == kBranch0 ? col2(s_, c) : col3(s_, c);
      bool enter = false;
      if (w == c) {
        add_table_row(home);  // a waiting loop: the automaton stays in its state
      } else if (mealy() && w == 1) {
        // Vertex 1 may carry no mark itself, when its conditional successor holds it, so the
        // vertex of the first mark is used.
        add_table_row(s_.mark_count >= 1 ? s_.mark_rows[1][1] : 0);
      } else if (is_operator_vertex(s_, w)) {
        // An operator vertex ends the path. In Mealy an unmarked one is followed by a conditional
        // vertex that holds the mark, so the row leads there.
        add_table_row(!mealy() || marked_[index(w)] ? w : col3(s_, w));
      } else if (on_path_[index(w)]) {
        // The path has returned to a vertex it already holds. One row with its condition at 0
        // keeps the automaton in its state; then the vertex goes on the stack again at branch 1,
        // so that branch 0 is not walked a second time. In Mealy a return to home itself ends the
        // branch.
        set_condition(w, 0);
        add_table_row(home);
        if (!push(w, kBranch1)) return walk_stopped();
        if (mealy() && w == home) {
          --depth_;
        } else {
          enter = true;
        }
      } else {
        if (!push(w, kBranch0)) return walk_stopped();
        // Popping a repeated vertex clears its on_path_ entry while a lower level may still hold
        // it, so the stack is searched as well. A vertex found there is not entered and gives no
        // row.
        if (on_lower_level(w)) {
          if (!on_path_[index(w)]) set_condition(w, -1);
          --depth_;
        } else {
          enter = true;
        }
      }
      if (!enter && !backtrack()) return;
    }
  }

  // Mark k is state k. For 1 → 2 → 3, where 3 tests x1 (0 → 4, 1 → 5) and 4 and 5 lead to 1, the
  // marks on 1, 2, 4, 5 give the rows 1→2, 2→3 (x1 = 0), 2→4 (x1 = 1), 3→1 and 4→1.
  void build_moore() {
    for (int v = 1; v <= s_.vertex_count; ++v)
      if (is_operator_vertex(s_, v)) add_mark(v, s_.mark_count + 1);
    s_.state_count = s_.mark_count;
    for (int k = 1; k <= s_.mark_count && !stopped(); ++k) {
      const int v = s_.mark_rows[index(k)][1];
      const int u = col3(s_, v);
      source_ = k;
      if (is_operator_vertex(s_, u)) {
        add_table_row(u);
      } else {
        walk(v, u);
      }
    }
  }

  // The state of a new mark: that of the first earlier mark on an operator vertex whose
  // successor is u, else the next new number.
  int mealy_state_for(int u) {
    // Operator vertices with one successor continue alike and share a state: if 4 and 6 both lead
    // to operator vertex 7, the mark on 6 takes the number of the mark on 4.
    for (int k = 1; k <= s_.mark_count; ++k) {
      const int vertex = s_.mark_rows[index(k)][1];
      if (is_operator_vertex(s_, vertex) && col3(s_, vertex) == u) return s_.mark_rows[index(k)][2];
    }
    return next_state_++;
  }

  // The scheme traced for Moore gets the marks (1, 1), (3, 2), (4, 1), (5, 1) here, and the rows
  // 1→2, 2→1 (x1 = 0) and 2→1 (x1 = 1).
  void build_mealy() {
    for (int i = 1; i <= s_.vertex_count; ++i) {
      if (!is_operator_vertex(s_, i)) continue;
      const int u = col3(s_, i);
      if (u == 1) {
        add_mark(i, 1);
      } else if (is_operator_vertex(s_, u)) {
        if (!marked_[index(i)]) add_mark(i, mealy_state_for(u));
      } else if (!marked_[index(u)]) {
        add_mark(u, mealy_state_for(u));
      }
    }
    std::array<bool, kMaxStates + 1> done{};
    for (int k = 1; k <= s_.mark_count && !stopped(); ++k) {
      const int state = s_.mark_rows[index(k)][2];
      // Marks can share a state; expanding it again would repeat its rows.
      if (done[index(state)]) continue;
      done[index(state)] = true;
      source_ = state;
      const int x = s_.mark_rows[index(k)][1];
      if (is_operator_vertex(s_, x)) {
        const int next = col3(s_, x);
        if (next == 1) continue;
        add_table_row(marked_[index(next)] ? next : col3(s_, next));
      } else {
        walk(x, x);
      }
    }
    // The highest number counts the states, not the number of marks: four marks but two states in
    // the example.
    s_.state_count = 0;
    for (int k = 1; k <= s_.mark_count; ++k)
      s_.state_count = std::max(s_.state_count, s_.mark_rows[index(k)][2]);
  }

  struct Level {
    int vertex = 0;
    int branch = kBranch0;
  };

  SynthState& s_;
  AutomatonKind kind_;
  TableOutcome outcome_;
  std::array<Value, kMaxConditions + 1> x_{};
  std::array<Level, kStackLevels + 1> stack_{};
  int depth_ = 0;
  std::array<bool, kMaxVertices + 1> on_path_{};
  std::array<bool, kMaxVertices + 1> marked_{};
  int source_ = 0;
  int next_state_ = 1;
};

}  // namespace

// The range test must come before the read of M; a vertex outside 1 … 99 is simply not an operator
// vertex.
bool is_operator_vertex(const SynthState& state, int vertex) {
  return vertex >= 1 && vertex <= kMaxVertices && col2(state, vertex) == 0;
}

// Condition indices are tested first and for all 99 vertices, so a too big one on vertex 5 is
// reported before a bad successor of vertex 2. Column 2 is tested only after operator vertices are
// skipped, as their 0 there is no fault.
std::optional<SchemeFault> check_scheme(const SynthState& state) {
  for (int v = 1; v <= kMaxVertices; ++v)
    if (state.condition_of[index(v)] > kMaxConditions)
      return SchemeFault{SchemeFaultKind::condition_too_big, v};
  for (int v = 1; v <= state.vertex_count; ++v) {
    if (!in_scheme(state, col3(state, v))) return SchemeFault{SchemeFaultKind::bad_successor, v};
    if (is_operator_vertex(state, v)) continue;
    if (!in_scheme(state, col2(state, v))) return SchemeFault{SchemeFaultKind::bad_successor, v};
    if (state.condition_of[index(v)] == 0) return SchemeFault{SchemeFaultKind::no_condition, v};
  }
  return std::nullopt;
}

void reset_table(SynthState& state) {
  for (TableRow& row : state.table_rows) row.fill(-1);
  state.transition_count = 0;
  state.mark_count = 0;
}

TableOutcome build_moore_table(SynthState& state) {
  return TableBuilder(state, AutomatonKind::moore).build();
}

TableOutcome build_mealy_table(SynthState& state) {
  return TableBuilder(state, AutomatonKind::mealy).build();
}

// Rows (2,3), (2,1), (2,3) become (2,1), (2,3), (0,3) and give the pairs (2,1) and (2,3).
void normalise_pairs(SynthState& state) {
  auto& rows = state.matrix_rows;
  const int n = state.transition_count;
  for (int i = 1; i <= n;) {
    int g = 1;
    for (int j = i + 1; j <= n; ++j)
      if (rows[index(j)][1] == rows[index(i)][1]) ++g;
    for (int p = i; p <= i + g - 2; ++p) {
      int q = 0;
      for (int j = p + 1; j <= i + g - 1 && j <= n; ++j)
        if (rows[index(j)][2] <= rows[index(p)][2] &&
            (q == 0 || rows[index(j)][2] <= rows[index(q)][2]))
          q = j;
      // Rows of one source need not be adjacent in a typed matrix, so the window can hold other
      // sources; only targets of equal sources may change places.
      if (q != 0 && rows[index(q)][1] == rows[index(p)][1] && rows[index(q)][2] < rows[index(p)][2])
        std::swap(rows[index(p)][2], rows[index(q)][2]);
    }
    i += g;
  }
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (rows[index(j)][1] == rows[index(i)][1] && rows[index(j)][2] == rows[index(i)][2])
        rows[index(j)][1] = 0;
  state.pair_count = 0;
  for (int i = 1; i <= n; ++i) {
    if (rows[index(i)][1] == 0 || rows[index(i)][1] == rows[index(i)][2]) continue;
    ++state.pair_count;
    state.pair_rows[index(state.pair_count)] = rows[index(i)];
  }
}

TableOutcome compute_structural_table(SynthState& state, AutomatonKind kind) {
  if (const std::optional<SchemeFault> fault = check_scheme(state)) return {fault, false, 0, 0};
  // The work is done on a heap copy, so that a fault found halfway leaves the caller's record
  // untouched.
  auto result = std::make_unique<SynthState>(state);
  const TableOutcome outcome =
      kind == AutomatonKind::mealy ? build_mealy_table(*result) : build_moore_table(*result);
  if (outcome.fault) return outcome;
  for (int r = 1; r <= result->transition_count; ++r)
    result->matrix_rows[index(r)] = {0, result->table_rows[index(r)][1],
                                     result->table_rows[index(r)][2]};
  // The matrix must hold the new transitions by now, since the pairs are read from it.
  normalise_pairs(*result);
  result->matrix_is_typed = false;
  forget_codes(*result);
  state = *result;
  return outcome;
}

std::string state_name(int state) {
  return "a" + std::to_string(state);
}

}  // namespace tabsynt
