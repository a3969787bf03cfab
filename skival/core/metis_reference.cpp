/*
 * Translates the graph and the cut format into the arrays METIS_PartGraphKway takes, then maps the
 * parts it returns back to piece numbers. Pieces of size 0 are left out of the call and keep an
 * empty list in the result.
 */
#include "skival/core/metis_reference.hpp"

#include <metis.h>

#include <vector>

#include "skival/core/adjacency.hpp"

namespace skival {

std::optional<MetisCut> metis_cut(const CutState& s) {
  const int n = s.graph_size;
  std::vector<int> pieces;  // the pieces of the format that hold vertices
  int total = 0;
  for (int k = 1; k <= s.piece_count && k <= kMaxPieces; ++k) {
    if (s.piece_sizes[k] < 0) return std::nullopt;
    if (s.piece_sizes[k] > 0) pieces.push_back(k);
    total += s.piece_sizes[k];
  }
  if (n < 1 || total != n) return std::nullopt;
  MetisCut out;
  out.pieces.resize(static_cast<std::size_t>(s.piece_count));
  // With one piece to fill nothing is cut, so METIS is not called and the weight stays 0.
  if (pieces.size() == 1) {
    for (int v = 1; v <= n; ++v) out.pieces[static_cast<std::size_t>(pieces[0] - 1)].push_back(v);
    return out;
  }
  std::vector<idx_t> xadj{0};
  std::vector<idx_t> adjncy;
  std::vector<idx_t> adjwgt;
  // Row i of the adjacency lists ends at xadj[i]. An edge is listed from both ends, as METIS
  // requires: three vertices with the single edge 1-2 give adjncy 1, 0 and xadj 0, 1, 2, 2.
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j)
      if (const int w = edge_weight(s, i, j); w > 0) {
        adjncy.push_back(j - 1);
        adjwgt.push_back(w);
      }
    xadj.push_back(static_cast<idx_t>(adjncy.size()));
  }
  idx_t vertices = n;
  idx_t constraints = 1;
  idx_t parts = static_cast<idx_t>(pieces.size());
  std::vector<real_t> targets;
  // Sizes 3 and 1 of 4 vertices become 0.75 and 0.25; the check of total above makes the fractions
  // add up to 1.
  for (const int k : pieces) targets.push_back(static_cast<real_t>(s.piece_sizes[k]) / n);
  std::vector<idx_t> options(METIS_NOPTIONS);
  METIS_SetDefaultOptions(options.data());
  options[METIS_OPTION_SEED] = 1;
  options[METIS_OPTION_NUMBERING] = 0;
  idx_t objective = 0;
  std::vector<idx_t> part(static_cast<std::size_t>(n));
  if (adjncy.empty()) adjncy.push_back(0), adjwgt.push_back(1);  // METIS reads one entry
  const int status = METIS_PartGraphKway(&vertices, &constraints, xadj.data(), adjncy.data(),
                                         nullptr, nullptr, adjwgt.data(), &parts, targets.data(),
                                         nullptr, options.data(), &objective, part.data());
  if (status != METIS_OK) return std::nullopt;
  for (int v = 1; v <= n; ++v) {
    const auto p = static_cast<std::size_t>(part[static_cast<std::size_t>(v - 1)]);
    if (p >= pieces.size()) return std::nullopt;
    // For sizes 2, 0, 3 the list pieces is 1, 3, so part 1 lands in piece 3.
    out.pieces[static_cast<std::size_t>(pieces[p] - 1)].push_back(v);
  }
  out.weight = cut_weight(s, out.pieces);
  return out;
}

}  // namespace skival
