// The parameters of a variant: the vertex count, the forbidden vertices and the cut format, as
// the student types them, with their checks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "skival/core/cut_state.hpp"

namespace skival {

// The vertex count line read as a whole: digits after leading blanks, anything else 0.
int vertex_count_of(std::string_view line);

// The forbidden vertices of a typed list, in the order typed; numbers after the 99th are left
// out.
std::vector<int> parse_forbidden_list(std::string_view line);

enum class ForbiddenCheck {
  accepted,
  more_than_vertices,  // more forbidden vertices than the graph has
  wrong_vertex,        // a vertex outside 1 … graph_size, or one typed twice
};

ForbiddenCheck check_forbidden(const std::vector<int>& vertices, int graph_size);

// A new vertex count: the results of the last run are forgotten.
void set_graph_size(CutState& state, int vertices);

// Stores an accepted list as the forbidden vertices.
void set_forbidden(CutState& state, const std::vector<int>& vertices);

// Vertex v is one of the forbidden vertices.
bool is_forbidden(const CutState& state, int v);

// The piece sizes of a typed cut format: two characters of any kind, then each size of one or
// two digits followed by three characters of any kind. Numbers after the 99th are left out.
std::vector<int> parse_cut_format(std::string_view line);

// The sizes add up to the vertex count.
bool format_fits(const std::vector<int>& sizes, int graph_size);

// Stores the sizes as the cut format.
void set_cut_format(CutState& state, const std::vector<int>& sizes);

// "1,3 2,4 3,5 ": for each piece its number, a comma, its size and a blank.
std::string format_pairs(const CutState& state);

}  // namespace skival
