// The Graphviz library on DOT text: the layout of the dot engine rendered as SVG, and the graph
// read back with its nodes, edges and attributes, with every message Graphviz gave.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pictures {

struct Rendering {
  std::string svg;       // empty when the text could not be read or laid out
  std::string messages;  // Graphviz's warnings and errors, as it wrote them
};

// Reads the text, lays it out with dot and renders it as SVG.
Rendering render_svg(std::string_view dot);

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

ReadGraph read_graph(std::string_view dot);

}  // namespace pictures
