/*
 * Builds the text of a Graphviz graph piece by piece in one growing string. Nodes, edges and
 * defaults all pass through statement, which indents by the current depth, and names and values go
 * through dot_string so that they cannot break the syntax. Clusters raise and lower the depth, so
 * begin_cluster and end_cluster should be paired around their contents. text() can be called at
 * any point and returns a complete graph.
 */
#include "pictures/dot.hpp"

#include <array>
#include <cstddef>

#include "platform/cp866.hpp"

namespace pictures {
namespace {

constexpr std::array<std::string_view, 12> kPalette = {
    "#8dd3c7", "#ffffb3", "#bebada", "#fb8072", "#80b1d3", "#fdb462",
    "#b3de69", "#fccde5", "#d9d9d9", "#bc80bd", "#ccebc5", "#ffed6f",
};

}  // namespace

std::string dot_string(std::string_view utf8) {
  std::string out = "\"";
  for (std::size_t i = 0; i < utf8.size();) {
    // Where plain char is signed, bytes from 0x80 up would be negative and miss the test below.
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x80) {
      const std::size_t length = platform::utf8_sequence_length(utf8, i);
      if (length == 0) {
        out += "\xEF\xBF\xBD";  // U+FFFD
        // Only the one bad byte is skipped, so a valid character right after it is still kept.
        ++i;
      } else {
        out.append(utf8.substr(i, length));
        i += length;
      }
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c == 0x7F) {
      out += ' ';
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out + "\"";
}

std::string palette_colour(int index) {
  const std::size_t n = kPalette.size();
  // Indexes below 1 get the first colour; 13 gives 12 % 12 = 0, the first again.
  const std::size_t i = index < 1 ? 0 : static_cast<std::size_t>(index - 1) % n;
  return std::string(kPalette[i]);
}

DotWriter::DotWriter(GraphKind kind, std::string_view name) : kind_(kind) {
  text_ = (kind == GraphKind::directed ? "digraph " : "graph ") + dot_string(name) + " {\n";
}

void DotWriter::statement(const std::string& body, const Attributes& attributes) {
  text_.append(static_cast<std::size_t>(depth_) * 2, ' ');
  text_ += body;
  if (!attributes.empty()) {
    text_ += " [";
    for (std::size_t i = 0; i < attributes.size(); ++i) {
      if (i != 0) text_ += ", ";
      text_ += std::string(attributes[i].name) + "=" + dot_string(attributes[i].value);
    }
    text_ += "]";
  }
  text_ += ";\n";
}

void DotWriter::defaults(std::string_view what, const Attributes& attributes) {
  statement(std::string(what), attributes);
}

void DotWriter::node(std::string_view id, const Attributes& attributes) {
  statement(dot_string(id), attributes);
}

void DotWriter::edge(std::string_view from, std::string_view to, const Attributes& attributes) {
  statement(dot_string(from) + (kind_ == GraphKind::directed ? " -> " : " -- ") + dot_string(to),
            attributes);
}

void DotWriter::begin_cluster(std::string_view id, const Attributes& attributes) {
  text_.append(static_cast<std::size_t>(depth_) * 2, ' ');
  // Graphviz recognises a cluster by this prefix of the subgraph's name.
  text_ += "subgraph " + dot_string("cluster_" + std::string(id)) + " {\n";
  ++depth_;
  for (const Attribute& a : attributes)
    statement(std::string(a.name) + "=" + dot_string(a.value), {});
}

void DotWriter::end_cluster() {
  // Depth 1 is the graph itself, whose brace belongs to text(), so a surplus call does nothing.
  if (depth_ <= 1) return;
  --depth_;
  text_.append(static_cast<std::size_t>(depth_) * 2, ' ');
  text_ += "}\n";
}

std::string DotWriter::text() const {
  std::string out = text_;
  // Clusters still open are closed in the copy only, so writing can go on afterwards.
  for (int d = depth_; d > 1; --d) {
    out.append(static_cast<std::size_t>(d - 1) * 2, ' ');
    out += "}\n";
  }
  return out + "}\n";
}

}  // namespace pictures
