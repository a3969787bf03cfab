/*
 * Turns the picture options of a command line into output. The DOT text is either passed on
 * unchanged or replaced by the SVG that render_svg makes of it, and both kinds end in the same
 * write to standard output. Graphviz's messages are split into lines first, so that each can go
 * out under the program's name.
 */
#include "pictures/picture_option.hpp"

#include <algorithm>

#include "pictures/graphviz.hpp"

namespace pictures {

namespace {

// Graphviz's messages, one a line, without the empty lines.
std::vector<std::string> message_lines(std::string_view messages) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < messages.size();) {
    // The last line may lack its newline: find then gives npos, which min cuts to the size.
    // "a\n\nb" gives "a" and "b".
    const std::size_t end = std::min(messages.find('\n', at), messages.size());
    if (end > at) lines.emplace_back(messages.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

}  // namespace

bool wants_picture(const commandline::Arguments& arguments) {
  return arguments.has(kDotOption.name) || arguments.has(kSvgOption.name);
}

int write_picture(std::string_view program, const commandline::Arguments& arguments,
                  std::string_view dot) {
  const commandline::ModeChoice kind =
      commandline::chosen_mode(arguments, {kDotOption.name, kSvgOption.name});
  if (!kind.error.empty()) return commandline::usage_error(program, kind.error);
  std::string text(dot);
  if (kind.mode == kSvgOption.name) {
    Rendering rendering = render_svg(dot);
    const std::vector<std::string> messages = message_lines(rendering.messages);
    // The empty SVG alone marks failure; messages beside a finished SVG are only warnings.
    if (rendering.svg.empty()) {
      std::string why;
      for (const std::string& line : messages) why += (why.empty() ? "" : "; ") + line;
      return commandline::usage_error(program,
                                      "no SVG: " + (why.empty() ? "Graphviz failed" : why));
    }
    // The status returned here is dropped, so warnings leave the exit status to the final write.
    for (const std::string& line : messages) commandline::usage_error(program, line);
    text = std::move(rendering.svg);
  }
  return commandline::write_standard_output(program, text);
}

}  // namespace pictures
