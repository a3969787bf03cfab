// Graphviz DOT text written from a program's own record: one statement a line, in the order the
// caller gives them, so that the same record always gives the same bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pictures {

// A name and its value; the value is quoted when written.
struct Attribute {
  std::string_view name;
  std::string value;
};
using Attributes = std::vector<Attribute>;

// The text as a quoted DOT string: UTF-8 kept (a byte that is not UTF-8 becomes U+FFFD), double
// quotes and backslashes escaped, a line break written as \n, every other control character a
// blank. Whatever the text, it stays one string of the DOT syntax.
std::string dot_string(std::string_view utf8);

// One colour of a fixed palette of light, distinct colours, by index (from 1, wrapping around).
std::string palette_colour(int index);

enum class GraphKind { directed, undirected };

// Builds the text of one graph; clusters nest.
class DotWriter {
 public:
  DotWriter(GraphKind kind, std::string_view name);
  // Defaults for the graph ("graph"), every node ("node") or every edge ("edge").
  void defaults(std::string_view what, const Attributes& attributes);
  void node(std::string_view id, const Attributes& attributes = {});
  void edge(std::string_view from, std::string_view to, const Attributes& attributes = {});
  void begin_cluster(std::string_view id, const Attributes& attributes);
  void end_cluster();
  // The whole text, the closing brace and a line break included.
  std::string text() const;

 private:
  void statement(const std::string& body, const Attributes& attributes);
  GraphKind kind_;
  std::string text_;
  int depth_ = 1;
};

}  // namespace pictures
