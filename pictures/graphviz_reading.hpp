// DOT text read by the Graphviz library with its messages caught: shared by render_svg and the
// tests' reading back of a graph (not part of the browser build).
#pragma once

#include <graphviz/cgraph.h>

#include <memory>
#include <string>
#include <string_view>

namespace pictures::graphviz_detail {

// Collects Graphviz's messages into the text for as long as it lives.
class MessageCatch {
 public:
  explicit MessageCatch(std::string& into);
  ~MessageCatch();
  MessageCatch(const MessageCatch&) = delete;
  MessageCatch& operator=(const MessageCatch&) = delete;

 private:
  agusererrf previous_;
  agerrlevel_t previous_level_;
};

struct GraphClose {
  void operator()(Agraph_t* g) const { agclose(g); }
};
using Graph = std::unique_ptr<Agraph_t, GraphClose>;

// The graph of the text; nothing when it is not DOT.
Graph read_text(std::string_view dot);

}  // namespace pictures::graphviz_detail
