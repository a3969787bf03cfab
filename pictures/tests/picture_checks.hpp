// Checks of a picture as Graphviz and an XML parser see it: the DOT read back without a message,
// its edges as (from, to) pairs, the SVG well formed, and the SVG that the dot command makes of
// the same text.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pictures/graphviz.hpp"

namespace pictures {

// A graph as Graphviz read it. Nodes by name; edges in the order of the text.
struct ReadGraph {
  bool read = false;  // false: not DOT text
  bool directed = false;
  std::string name;
  std::map<std::string, std::string> graph_attributes;
  std::map<std::string, std::map<std::string, std::string>> nodes;  // name -> attributes
  struct Edge {
    std::string from;
    std::string to;
    std::map<std::string, std::string> attributes;
  };
  std::vector<Edge> edges;
  // The clusters: name -> the names of their nodes, in name order.
  std::map<std::string, std::vector<std::string>> clusters;
  std::string messages;
};

// The text read by the Graphviz library, with the messages it gave.
ReadGraph read_graph(std::string_view dot);

}  // namespace pictures

namespace pictures::testing {

// The graph read back; a test fails when Graphviz wrote any message while reading it or while
// laying it out.
ReadGraph read_cleanly(std::string_view dot);

using EdgeList = std::vector<std::pair<std::string, std::string>>;
EdgeList edge_list(const ReadGraph& graph);
std::vector<std::string> node_names(const ReadGraph& graph);

// Empty when the text is well-formed XML whose root is <svg>; otherwise the parser's complaint.
std::string svg_fault(std::string_view svg);

// The output of `dot -Tsvg` on the text.
std::string dot_command_svg(std::string_view dot);

// The SVG without its comments (Graphviz's version and the graph's title).
std::string without_comments(std::string_view svg);

// Every check at once: read back cleanly, SVG well formed, and the same drawing as the dot
// command makes. The graph read back.
ReadGraph check_picture(std::string_view dot);

}  // namespace pictures::testing
