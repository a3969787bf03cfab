/*
 * Builds both pictures by handing first the nodes and then the edges to a DotWriter, whose text is
 * the result; the record is only read. The scheme comes from M and the condition indices, the
 * automaton from the structural table when a kind is set and from the matrix otherwise. Nodes and
 * edge ends get their names from the same helpers, which is what ties an edge to its node.
 */
#include "tabsynt/core/pictures.hpp"

#include "pictures/dot.hpp"
#include "tabsynt/core/state_encoding.hpp"
#include "tabsynt/core/transition_table.hpp"

namespace tabsynt {
namespace {

using pictures::DotWriter;
using pictures::GraphKind;

std::string vertex_id(int v) {
  return "v" + std::to_string(v);
}

// "x1 ¬x3": the conditions a row of the table tests, 1 as xl and 0 as ¬xl.
std::string conditions_label(const SynthState& s, const TableRow& row) {
  // Condition l sits in column l + 2, behind source and target. With three conditions, the cells
  // 1, -1, 0 give "x1 ¬x3": the untested x2 leaves no gap.
  std::string label;
  for (int l = 1; l <= s.condition_count && l <= kMaxConditions; ++l) {
    const int v = row[static_cast<std::size_t>(l + 2)];
    if (v < 0) continue;
    if (!label.empty()) label += ' ';
    label += (v == 0 ? "¬x" : "x") + std::to_string(l);
  }
  return label;
}

}  // namespace

std::string scheme_dot(const SynthState& s) {
  DotWriter w(GraphKind::directed, "ГМП");
  w.defaults("graph", {{"rankdir", "TB"}});
  // Graphviz creates a node for an unknown name in an edge, so a successor outside the scheme
  // would show up as an extra vertex.
  const auto in_range = [&](int v) { return v >= 1 && v <= s.vertex_count; };
  for (int v = 1; v <= s.vertex_count; ++v) {
    if (is_operator_vertex(s, v)) {
      w.node(vertex_id(v), {{"shape", "box"}, {"label", std::to_string(v)}});
    } else {
      const int l = s.condition_of[static_cast<std::size_t>(v)];
      w.node(vertex_id(v),
             {{"shape", "diamond"}, {"label", std::to_string(v) + "\nx" + std::to_string(l)}});
    }
  }
  for (int v = 1; v <= s.vertex_count; ++v) {
    const TripleRow& row = s.m_rows[static_cast<std::size_t>(v)];
    if (is_operator_vertex(s, v)) {
      if (in_range(row[3])) w.edge(vertex_id(v), vertex_id(row[3]));
      continue;
    }
    if (in_range(row[2])) w.edge(vertex_id(v), vertex_id(row[2]), {{"label", "0"}});
    if (in_range(row[3])) w.edge(vertex_id(v), vertex_id(row[3]), {{"label", "1"}});
  }
  return w.text();
}

std::string automaton_dot(const SynthState& s, bool with_codes) {
  // Matrix rows hold no conditions, so their edges stay without labels.
  const bool table = s.automaton_kind != AutomatonKind::none;
  std::string title = "Матрица переходов";
  if (s.automaton_kind == AutomatonKind::mealy) title = "Автомат МИЛИ";
  if (s.automaton_kind == AutomatonKind::moore) title = "Автомат МУРА";
  DotWriter w(GraphKind::directed, title);
  w.defaults("graph", {{"label", title}, {"labelloc", "t"}});
  w.defaults("node", {{"shape", "circle"}});
  for (int st = 1; st <= s.state_count && st <= kMaxStates; ++st) {
    std::string label = state_name(st);
    if (with_codes && s.code_width > 0)
      label += "\n" + code_bits(s.state_code[static_cast<std::size_t>(st)], s.code_width);
    w.node(state_name(st), {{"label", label}});
  }
  for (int r = 1; r <= s.transition_count && r <= kMaxTransitions; ++r) {
    const auto index = static_cast<std::size_t>(r);
    if (table) {
      const TableRow& row = s.table_rows[index];
      const std::string label = conditions_label(s, row);
      // Rows with the same source and target stay separate edges: two rows from a2 to a1 with x1
      // at 0 and 1 give "¬x1" and "x1".
      w.edge(state_name(row[1]), state_name(row[2]),
             label.empty() ? pictures::Attributes{} : pictures::Attributes{{"label", label}});
    } else {
      w.edge(state_name(s.matrix_rows[index][1]), state_name(s.matrix_rows[index][2]));
    }
  }
  return w.text();
}

}  // namespace tabsynt
