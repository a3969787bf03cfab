// The options of a batch mode that draw the program's record: --dot writes the picture as DOT
// text, --svg as SVG laid out by Graphviz's dot. Both go to standard output in UTF-8 (--cp866
// does not apply to them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commandline/commandline.hpp"

namespace pictures {

inline constexpr commandline::OptionRule kDotOption{
    "--dot", false, "", "the picture as Graphviz DOT text (UTF-8 whatever --cp866 says)"};
inline constexpr commandline::OptionRule kSvgOption{
    "--svg", false, "", "the picture as SVG, laid out by Graphviz's dot (UTF-8)"};

// --dot or --svg is given.
bool wants_picture(const commandline::Arguments& arguments);

// Writes the picture as the command line asks; the exit status. Both options at once, an SVG that
// Graphviz cannot make, or a failed write: one line on standard error, kUsageError. Graphviz's
// own warnings go to standard error too, each line after "PROGRAM: ".
int write_picture(std::string_view program, const commandline::Arguments& arguments,
                  std::string_view dot);

}  // namespace pictures
