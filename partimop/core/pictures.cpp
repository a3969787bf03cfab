/*
 * Writes the partition as DOT text for an undirected graph: one cluster per subset, then the
 * micro-operations no subset holds, then the conflicts as edges. It only reads the two tables, so
 * partition must have filled them for the same n.
 */
#include "partimop/core/pictures.hpp"

#include "pictures/dot.hpp"

namespace partimop {
namespace {

std::string operation_id(int i) {
  return "y" + std::to_string(i);
}

}  // namespace

std::string partition_dot(int n, const ConflictMatrix& conflicts, const SubsetTable& subsets) {
  n = std::min(n, kMaxOperations);
  pictures::DotWriter w(pictures::GraphKind::undirected, "R");
  w.defaults("node", {{"shape", "ellipse"}, {"style", "filled"}, {"fillcolor", "white"}});
  std::array<bool, kArraySize> drawn{};
  for (int s = 1; s <= subsets.k && s <= kMaxSubsets; ++s) {
    w.begin_cluster(
        "field" + std::to_string(s),
        {{"label", "Y" + std::to_string(s) + " (" + std::to_string(subsets.width(s)) + " бiт)"},
         {"color", "gray40"}});
    for (int i = 1; i <= n; ++i)
      if (subsets.member(s, i) && !drawn[static_cast<std::size_t>(i)]) {
        // Marks yi so that a later subset holding it too does not draw it again.
        drawn[static_cast<std::size_t>(i)] = true;
        w.node(operation_id(i),
               {{"label", operation_id(i)}, {"fillcolor", pictures::palette_colour(s)}});
      }
    w.end_cluster();
  }
  for (int i = 1; i <= n; ++i)
    if (!drawn[static_cast<std::size_t>(i)]) w.node(operation_id(i), {{"label", operation_id(i)}});
  // The inverse form also leaves 1s on the diagonal and above it; staying below gives each pair
  // one edge and no loops.
  for (int j = 1; j <= n; ++j)
    for (int i = j + 1; i <= n; ++i)
      if (conflicts.cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] == 1)
        w.edge(operation_id(j), operation_id(i));
  return w.text();
}

}  // namespace partimop
