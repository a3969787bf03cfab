// tabsynt in a real terminal under tmux at 80x25: the road of the course's example scheme from
// the title to QUIT (arrays M and UV, a Moore table, the encoding, LT and LK on the screen and
// the printer), with F-keys and with their Alt+digit stand-ins, compared screen by screen and
// with the printout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proof/e2e/whole_road.hpp"

namespace {

using e2e::FunctionKeys;
using e2e::RoadStep;

// The example scheme: 1 → 2 → 3; vertex 3 tests x1: 0 → 4, 1 → 5; 4 and 5 end.
const std::vector<RoadStep> kMooreRoad = {
    {"", "01-title.txt"},
    {"<Enter>", "02-bar.txt"},
    // Cursor and function keys whose scan codes are those of Q and q do not end the program.
    {"<PgDn><AltF10>", "02-bar.txt"},
    {"<Enter>1 0 2<Enter>2 0 3<Enter>3 4 5<Enter>4 0 1<Enter>5 0 1<Enter>", "03-m-typed.txt"},
    {"@<Enter>", "02-bar.txt"},
    {"<Right><Enter>1 3 1<Enter>", "04-uv-typed.txt"},
    {"@<Enter><Right><Right><Enter>", "05-rt-choice.txt"},
    {"<F2>", "06-rt-ok.txt"},
    {"<Enter><Right><Right><Right><Right><Right><Enter>", "07-lt-output-choice.txt"},
    {"e", "08-lt-pause.txt"},
    {"<Enter>", "09-lt-ok.txt"},
    {"<Enter><Left><Left><Left><Left><Enter>", "10-rk-ok.txt"},
    {"<Enter><Right><Right><Right><Right><Right><Enter>e", "11-lk-ok.txt"},
    {"<Enter><Left><Enter>p", "12-lt-printed-ok.txt"},
    {"<Enter><Right><Enter>p", "13-lk-printed-ok.txt"},
    {"<Enter><Right><Right><Enter>", ""},
};

void expect_moore_road(FunctionKeys style) {
  e2e::expect_whole_road(kMooreRoad, style, 0, {{"lpt1.prn", "lpt1.prn"}});
}

TEST(TabsyntTerminal, MooreRoadWithFunctionKeys) {
  expect_moore_road(FunctionKeys::f_keys);
}

TEST(TabsyntTerminal, MooreRoadWithAltDigits) {
  expect_moore_road(FunctionKeys::alt_digits);
}

}  // namespace
