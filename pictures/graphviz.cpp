#include "pictures/graphviz.hpp"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <memory>
#include <string>

namespace pictures {
namespace {

// Graphviz reports through one process-wide function; the messages of one call are collected
// here while it runs (the programs run one thread).
std::string* collected = nullptr;

int collect(char* message) {
  if (collected != nullptr && message != nullptr) *collected += message;
  return 0;
}

// Collects Graphviz's messages for as long as it lives.
class MessageCatch {
 public:
  explicit MessageCatch(std::string& into) {
    collected = &into;
    previous_ = agseterrf(collect);
    previous_level_ = agseterr(AGWARN);
    agreseterrors();
  }
  ~MessageCatch() {
    agseterrf(previous_);
    agseterr(previous_level_);
    collected = nullptr;
  }
  MessageCatch(const MessageCatch&) = delete;
  MessageCatch& operator=(const MessageCatch&) = delete;

 private:
  agusererrf previous_;
  agerrlevel_t previous_level_;
};

// One context for the process, made on first use and never freed: Graphviz's text measurement
// keeps the last font it used across contexts, and a second context would meet it freed.
GVC_t* context() {
  static GVC_t* const gvc = gvContext();
  return gvc;
}

struct GraphClose {
  void operator()(Agraph_t* g) const { agclose(g); }
};
using Graph = std::unique_ptr<Agraph_t, GraphClose>;

// agmemread wants a terminated text. A node without a label shows its name, as the dot command
// sets it up before it reads a graph.
Graph read_text(std::string_view dot) {
  static char label[] = "label";
  static char node_name[] = "\\N";
  agattr(nullptr, AGNODE, label, node_name);
  const std::string text(dot);
  return Graph(agmemread(text.c_str()));
}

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
    read_clusters(sub, out);
  }
}

}  // namespace

Rendering render_svg(std::string_view dot) {
  Rendering out;
  const MessageCatch catcher(out.messages);
  Graph g = read_text(dot);
  if (!g) return out;
  GVC_t* const gvc = context();
  if (gvc == nullptr || gvLayout(gvc, g.get(), "dot") != 0) return out;
  char* data = nullptr;
  unsigned int length = 0;
  if (gvRenderData(gvc, g.get(), "svg", &data, &length) == 0 && data != nullptr)
    out.svg.assign(data, length);
  if (data != nullptr) gvFreeRenderData(data);
  gvFreeLayout(gvc, g.get());
  return out;
}

ReadGraph read_graph(std::string_view dot) {
  ReadGraph out;
  const MessageCatch catcher(out.messages);
  Graph g = read_text(dot);
  if (!g) return out;
  out.read = true;
  out.directed = agisdirected(g.get()) != 0;
  out.name = agnameof(g.get());
  out.graph_attributes = attributes_of(g.get(), g.get(), AGRAPH);
  // Edges in the order of the text: cgraph numbers objects in the order it creates them.
  std::vector<std::pair<IDTYPE, ReadGraph::Edge>> edges;
  for (Agnode_t* n = agfstnode(g.get()); n != nullptr; n = agnxtnode(g.get(), n)) {
    out.nodes[agnameof(n)] = attributes_of(g.get(), n, AGNODE);
    for (Agedge_t* e = agfstout(g.get(), n); e != nullptr; e = agnxtout(g.get(), e))
      edges.push_back(
          {AGSEQ(e),
           {agnameof(agtail(e)), agnameof(aghead(e)), attributes_of(g.get(), e, AGEDGE)}});
  }
  std::sort(edges.begin(), edges.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [sequence, edge] : edges) out.edges.push_back(std::move(edge));
  read_clusters(g.get(), out);
  return out;
}

}  // namespace pictures
