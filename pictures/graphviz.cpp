#include "pictures/graphviz.hpp"

#include <graphviz/gvc.h>

#include <string>

#include "pictures/graphviz_reading.hpp"

namespace pictures {
namespace {

// Graphviz reports through one process-wide function; the messages of one call are collected
// here while it runs (the programs run one thread).
std::string* collected = nullptr;

int collect(char* message) {
  if (collected != nullptr && message != nullptr) *collected += message;
  return 0;
}

// One context for the process, made on first use and never freed: Graphviz's text measurement
// keeps the last font it used across contexts, and a second context would meet it freed.
GVC_t* context() {
  static GVC_t* const gvc = gvContext();
  return gvc;
}

}  // namespace

namespace graphviz_detail {

MessageCatch::MessageCatch(std::string& into) {
  collected = &into;
  previous_ = agseterrf(collect);
  previous_level_ = agseterr(AGWARN);
  agreseterrors();
}

MessageCatch::~MessageCatch() {
  agseterrf(previous_);
  agseterr(previous_level_);
  collected = nullptr;
}

// agmemread wants a terminated text. A node without a label shows its name, as the dot command
// sets it up before it reads a graph.
Graph read_text(std::string_view dot) {
  static char label[] = "label";
  static char node_name[] = "\\N";
  agattr(nullptr, AGNODE, label, node_name);
  const std::string text(dot);
  return Graph(agmemread(text.c_str()));
}

}  // namespace graphviz_detail

using graphviz_detail::Graph;
using graphviz_detail::MessageCatch;
using graphviz_detail::read_text;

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

}  // namespace pictures
