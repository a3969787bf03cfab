// The Graphviz library where the build has none (the browser build): nothing is laid out.
#include "pictures/graphviz.hpp"

namespace pictures {

inline constexpr std::string_view kAbsent = "this build has no Graphviz library\n";

Rendering render_svg(std::string_view) {
  return {"", std::string(kAbsent)};
}

}  // namespace pictures
