// skival in a real terminal under tmux at 80x25: the road of a six-vertex graph with two
// forbidden vertices from the title to QuiT (the parameters, the matrix D, both listings, the
// cut, the printed report, help), with F-keys and with their Alt+digit stand-ins, compared screen
// by screen and with the printout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proof/e2e/whole_road.hpp"

namespace {

using e2e::FunctionKeys;
using e2e::RoadStep;

// Edges 1-2 (1), 1-3 (1), 2-3 (2), 3-4 (1), 4-5 (2), 4-6 (1), 5-6 (1), as typed in InputD: the
// row number, then column and value of every non-zero element.
constexpr std::string_view kRows =
    "1 2 1 3 1<Enter>2 1 1 3 2<Enter>3 1 1 2 2 4 1<Enter>4 3 1 5 2 6 1<Enter>5 4 2 6 1<Enter>"
    "6 4 1 5 1<Enter>";

// Vertices 3 and 5 forbidden (each seeds a piece), three pieces of two.
const std::vector<RoadStep> kRoad = {
    {"", "01-title.txt"},
    {"<Enter>", "02-bar.txt"},
    // Cursor and function keys whose scan codes are those of Q and q do not end the program.
    {"<PgDn><AltF10>", "02-bar.txt"},
    {"<Enter>6<Enter>", "03-vertex-count.txt"},
    {"yy", "04-forbidden-prompt.txt"},
    {"3 5<Enter>", "05-forbidden-typed.txt"},
    {"y( 2 , 2 , 2 )<Enter>", "06-format-typed.txt"},
    {"y", "02-bar.txt"},
    {"<Right><Enter>", "07-matrix-prompt.txt"},
    {kRows, "08-matrix-typed.txt"},
    {"@<Enter>", "02-bar.txt"},
    {"<Right><Enter>", "09-list-parameters.txt"},
    {"y", "02-bar.txt"},
    {"<Right><Enter>", "10-list-matrix.txt"},
    {"y", "02-bar.txt"},
    {"<Right><Enter>", "11-cut.txt"},
    {"<Enter>", "02-bar.txt"},
    {"<Right><Enter>", "12-print-prompt.txt"},
    {"<Enter>", "02-bar.txt"},
    {"<Right><Enter>", "13-help-page-1.txt"},
    {"<Enter>", "14-help-page-2.txt"},
    {"<F10>", "15-help-end.txt"},
    {"<Enter>", "02-bar.txt"},
    {"<Right><Enter>", ""},
};

void expect_road(FunctionKeys style) {
  e2e::expect_whole_road(kRoad, style, 0, {{"lpt1.prn", "lpt1.prn"}});
}

TEST(SkivalTerminal, RoadWithFunctionKeys) {
  expect_road(FunctionKeys::f_keys);
}

TEST(SkivalTerminal, RoadWithAltDigits) {
  expect_road(FunctionKeys::alt_digits);
}

}  // namespace
