// Graphs of the worked examples, as CutState values.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "skival/core/cut.hpp"
#include "skival/core/cut_state.hpp"

namespace skival::testing {

struct Edge {
  int a, b, weight;
};

// A symmetric matrix of n vertices from its edges, with the cut format and the forbidden
// vertices.
inline CutState graph(int n, std::initializer_list<Edge> edges, std::vector<int> sizes,
                      std::vector<int> forbidden = {}) {
  CutState s;
  s.graph_size = n;
  for (const Edge& e : edges) s.adjacency[e.a][e.b] = s.adjacency[e.b][e.a] = e.weight;
  for (int size : sizes) s.piece_sizes[++s.piece_count] = size;
  for (int v : forbidden) s.forbidden[++s.forbidden_count] = v;
  return s;
}

// Four vertices: edges 1-2 once, 1-3 twice, 2-4 once.
inline CutState four_vertices(std::vector<int> sizes, std::vector<int> forbidden = {}) {
  return graph(4, {{1, 2, 1}, {1, 3, 2}, {2, 4, 1}}, std::move(sizes), std::move(forbidden));
}

// Six vertices: edges 1-2 (1), 1-3 (1), 2-3 (2), 3-4 (1), 4-5 (2), 4-6 (1), 5-6 (1).
inline CutState six_vertices(std::vector<int> sizes, std::vector<int> forbidden = {}) {
  return graph(6, {{1, 2, 1}, {1, 3, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 2}, {4, 6, 1}, {5, 6, 1}},
               std::move(sizes), std::move(forbidden));
}

// The state after a run of the cut on it.
inline CutState cut(CutState s) {
  run_cut(s);
  return s;
}

// The printed report of the six-vertex graph cut with format (2, 2, 2), line by line in UTF-8:
// degrees 2 3 4 4 3 2, row maxima 1 2 2 2 2 1; seed 3 takes 2, seed 4 takes 5, 1 6 remain.
inline const std::vector<std::string> kSixVertexReport = {
    "**** Параметры вашего варианта ****",
    " Кол-во вершин  : 6",
    " Кол-во Кусков        : 3",
    "** Формат   Разреза **   :   1,2 2,2 3,2 ",
    "",
    " Матрица  Смежности   D ",
    " 0  1  1  0  0  0 ",
    " 1  0  2  0  0  0 ",
    " 1  2  0  1  0  0 ",
    " 0  0  1  0  2  1 ",
    " 0  0  0  2  0  1 ",
    " 0  0  0  1  1  0 ",
    "",
    "     РЕЗУЛЬТАТЫ  РАЗРЕЗАНИЯ  ГРАФА ",
    "         б(ai)      m(ai)       ",
    "",
    "           2          1",
    "           3          2",
    "           4          2",
    "           4          2",
    "           3          2",
    "           2          1",
    "",
    "",
    "Кусок 1: 3 2 ",
    "Кусок 2: 4 5 ",
    "Кусок 3: 1 6 ",
};

}  // namespace skival::testing
