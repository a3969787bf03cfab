// The Graphviz library on DOT text: the layout of the dot engine rendered as SVG, with every
// message Graphviz gave.
#pragma once

#include <string>
#include <string_view>

namespace pictures {

struct Rendering {
  std::string svg;       // empty when the text could not be read or laid out
  std::string messages;  // Graphviz's warnings and errors, as it wrote them
};

// Reads the text, lays it out with dot and renders it as SVG.
Rendering render_svg(std::string_view dot);

}  // namespace pictures
