#include "pictures/picture_option.hpp"

#include <cstdio>

#include "pictures/graphviz.hpp"

namespace pictures {

bool wants_picture(const commandline::Arguments& arguments) {
  return arguments.has(kDotOption.name) || arguments.has(kSvgOption.name);
}

int write_picture(std::string_view program, const commandline::Arguments& arguments,
                  std::string_view dot) {
  if (arguments.has(kDotOption.name) && arguments.has(kSvgOption.name))
    return commandline::usage_error(program, "give --dot or --svg, not both");
  std::string text(dot);
  if (arguments.has(kSvgOption.name)) {
    Rendering rendering = render_svg(dot);
    if (rendering.svg.empty()) {
      std::string why = rendering.messages;
      while (!why.empty() && why.back() == '\n') why.pop_back();
      return commandline::usage_error(program,
                                      "no SVG: " + (why.empty() ? "Graphviz failed" : why));
    }
    if (!rendering.messages.empty())
      std::fwrite(rendering.messages.data(), 1, rendering.messages.size(), stderr);
    text = std::move(rendering.svg);
  }
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    return commandline::usage_error(program, "cannot write the output");
  return commandline::kDone;
}

}  // namespace pictures
