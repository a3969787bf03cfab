/*
 * Writes the nodes piece by piece inside clusters, then the vertices in no piece, then the edges.
 * piece_of supplies the piece number that decides a node's cluster and colour and an edge's style.
 * Before a run the pieces are empty, so the graph is drawn without clusters.
 */
#include "skival/core/pictures.hpp"

#include "pictures/dot.hpp"
#include "skival/core/adjacency.hpp"
#include "skival/core/cut.hpp"
#include "skival/core/parameters.hpp"

namespace skival {

std::string cut_dot(const CutState& s) {
  pictures::DotWriter w(pictures::GraphKind::undirected, "D");
  w.defaults("node", {{"shape", "circle"}, {"style", "filled"}, {"fillcolor", "white"}});
  const VertexTable piece = piece_of(s);
  const auto vertex = [&](int v) {
    pictures::Attributes a = {{"label", std::to_string(v)}};
    if (piece[v] != 0) a.push_back({"fillcolor", pictures::palette_colour(piece[v])});
    if (is_forbidden(s, v)) {
      a.push_back({"shape", "doubleoctagon"});
      a.push_back({"color", "red"});
      a.push_back({"penwidth", "2"});
    }
    w.node(std::to_string(v), a);
  };
  for (int k = 1; k <= s.piece_count && k <= kMaxPieces; ++k) {
    // Pieces are stored from index 1 and end with 0, so a 0 here means an empty piece, such as one
    // left unmade by a failed run.
    if (s.result_pieces[k][1] == 0) continue;
    w.begin_cluster("piece" + std::to_string(k),
                    {{"label", "Кусок " + std::to_string(k)}, {"color", "gray40"}});
    // A node written between begin_cluster and end_cluster belongs to that cluster.
    for (int v = 1; v <= s.graph_size; ++v)
      if (piece[v] == k) vertex(v);
    w.end_cluster();
  }
  for (int v = 1; v <= s.graph_size; ++v)
    if (piece[v] == 0) vertex(v);
  for (int i = 1; i <= s.graph_size; ++i)
    for (int j = i + 1; j <= s.graph_size; ++j) {
      const int weight = edge_weight(s, i, j);
      if (weight == 0) continue;
      // The weight as an external label: a label of an edge between clusters makes dot's layout
      // of Graphviz 2.43 free memory twice (so does constraint=false).
      pictures::Attributes a = {{"xlabel", std::to_string(weight)}};
      // Two vertices in no piece both have number 0; without the first test their edge would be
      // drawn as one inside a piece.
      if (piece[i] != 0 && piece[i] == piece[j]) {
        a.push_back({"penwidth", "2"});
      } else {
        a.push_back({"style", "dashed"});
        a.push_back({"color", "gray50"});
      }
      w.edge(std::to_string(i), std::to_string(j), a);
    }
  return w.text();
}

}  // namespace skival
