/*
 * Reads DOT text back through cgraph into plain maps and vectors, and compares drawings as text.
 * read_graph copies everything out of the cgraph objects before they are closed, so its result can
 * be used freely afterwards. check_picture joins the pieces: it reads the text back, renders it
 * with render_svg, parses the SVG as XML and compares it with what the dot command prints.
 */
#include "pictures/tests/picture_checks.hpp"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>

#include "pictures/graphviz_reading.hpp"
#include "platform/headless.hpp"

namespace pictures {
namespace {

// Walks the attributes declared for this kind of object; a null symbol starts the walk. agxget
// also gives declared defaults, so "node [shape=box]" shows up on the nodes it covers. Empty
// values are left out.
std::map<std::string, std::string> attributes_of(Agraph_t* g, void* object, int kind) {
  std::map<std::string, std::string> out;
  for (Agsym_t* sym = agnxtattr(g, kind, nullptr); sym != nullptr; sym = agnxtattr(g, kind, sym)) {
    const char* value = agxget(object, sym);
    if (value != nullptr && *value != '\0') out[sym->name] = value;
  }
  return out;
}

void read_clusters(Agraph_t* g, ReadGraph& out) {
  for (Agraph_t* sub = agfstsubg(g); sub != nullptr; sub = agnxtsubg(sub)) {
    const std::string name = agnameof(sub);
    if (name.rfind("cluster", 0) == 0) {
      std::vector<std::string>& members = out.clusters[name];
      for (Agnode_t* n = agfstnode(sub); n != nullptr; n = agnxtnode(sub, n))
        members.emplace_back(agnameof(n));
      std::sort(members.begin(), members.end());
    }
    // Descends into plain subgraphs too, since a cluster may be nested inside one.
    read_clusters(sub, out);
  }
}

}  // namespace

ReadGraph read_graph(std::string_view dot) {
  ReadGraph out;
  const graphviz_detail::MessageCatch catcher(out.messages);
  graphviz_detail::Graph g = graphviz_detail::read_text(dot);
  if (!g) return out;
  out.read = true;
  out.directed = agisdirected(g.get()) != 0;
  out.name = agnameof(g.get());
  out.graph_attributes = attributes_of(g.get(), g.get(), AGRAPH);
  // Edges in the order of the text: cgraph numbers objects in the order it creates them.
  std::vector<std::pair<IDTYPE, ReadGraph::Edge>> edges;
  for (Agnode_t* n = agfstnode(g.get()); n != nullptr; n = agnxtnode(g.get(), n)) {
    out.nodes[agnameof(n)] = attributes_of(g.get(), n, AGNODE);
    // Out-edges only, so each edge is met once, at its tail; walking all edges of a node would
    // meet it again at its head.
    for (Agedge_t* e = agfstout(g.get(), n); e != nullptr; e = agnxtout(g.get(), e))
      edges.push_back(
          {AGSEQ(e),
           {agnameof(agtail(e)), agnameof(aghead(e)), attributes_of(g.get(), e, AGEDGE)}});
  }
  // The walk above goes node by node: a->b, b->c, a->c arrives with both edges of a first. Sorting
  // by sequence number puts b->c back in the middle.
  std::sort(edges.begin(), edges.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [sequence, edge] : edges) out.edges.push_back(std::move(edge));
  read_clusters(g.get(), out);
  return out;
}

}  // namespace pictures

namespace pictures::testing {

ReadGraph read_cleanly(std::string_view dot) {
  ReadGraph graph = read_graph(dot);
  EXPECT_TRUE(graph.read) << dot;
  EXPECT_EQ(graph.messages, "") << dot;
  return graph;
}

EdgeList edge_list(const ReadGraph& graph) {
  EdgeList out;
  for (const ReadGraph::Edge& e : graph.edges) out.emplace_back(e.from, e.to);
  return out;
}

std::vector<std::string> node_names(const ReadGraph& graph) {
  std::vector<std::string> out;
  for (const auto& [name, attributes] : graph.nodes) out.push_back(name);
  return out;
}

// The parser is kept from the network and from printing; its complaint is fetched from
// xmlGetLastError instead.
std::string svg_fault(std::string_view svg) {
  xmlDocPtr doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "picture.svg", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) {
    const xmlError* error = xmlGetLastError();
    return error != nullptr && error->message != nullptr ? error->message : "not XML";
  }
  const xmlNode* root = xmlDocGetRootElement(doc);
  std::string fault;
  if (root == nullptr || std::string_view(reinterpret_cast<const char*>(root->name)) != "svg")
    fault = "the root element is not <svg>";
  // The root belongs to the document, so it is examined before this call.
  xmlFreeDoc(doc);
  return fault;
}

std::string dot_command_svg(std::string_view dot) {
  const platform::ScratchDirectory folder;
  folder.write("picture.dot", dot);
  const std::filesystem::path file = folder.path() / "picture.dot";
  const std::string command = "dot -Tsvg '" + file.string() + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  // Waits for the command to end, while the folder with its input still exists.
  pclose(pipe);
  return out;
}

// For "a<!--x-->b" it appends "a", drops everything through "-->", then finds no further comment
// and appends "b". A comment that is never closed stays in the result.
std::string without_comments(std::string_view svg) {
  std::string out;
  for (;;) {
    const std::size_t open = svg.find("<!--");
    const std::size_t close = open == std::string_view::npos ? open : svg.find("-->", open);
    if (close == std::string_view::npos) return out.append(svg);
    out.append(svg.substr(0, open));
    svg.remove_prefix(close + 3);
  }
}

// The expectations do not stop the test, so the later checks still run and the graph is returned
// after a failure.
ReadGraph check_picture(std::string_view dot) {
  ReadGraph graph = read_cleanly(dot);
  const Rendering rendering = render_svg(dot);
  EXPECT_EQ(rendering.messages, "");
  EXPECT_EQ(svg_fault(rendering.svg), "");
  EXPECT_EQ(without_comments(rendering.svg), without_comments(dot_command_svg(dot)));
  return graph;
}

}  // namespace pictures::testing
