// partimop in a real terminal under tmux at 80x25: the test replay of the course example from
// test.pas to its table of codes, the printed result, array M typed and listed, the help file,
// and the temporary exit to a shell and back, compared screen by screen and with the printout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "proof/e2e/whole_road.hpp"

namespace {

using e2e::FunctionKeys;
using e2e::RoadStep;

const std::vector<RoadStep> kMainRoad = {
    {"", "01-title.txt"},
    {"<Space>", "02-menu.txt"},
    // F1 draws the menu again with the same item current.
    {"<F1>", "02-menu.txt"},
    // TEST: test.pas, then the example listed, confirmed, partitioned (a second's message) and
    // shown.
    {"<Right><Right><Right><Right><Enter>", "03-test-file.txt"},
    {"<PgDn>", "04-test-file-page-2.txt"},
    {"<Esc>", "05-test-question.txt"},
    {"y", "06-test-example-page-1.txt"},
    {"y", "07-test-example-page-2.txt"},
    {"y", "08-partition.txt"},
    {"", "09-test-subsets.txt"},
    {"<Enter>", "10-test-codes.txt"},
    {"<Enter>", "11-menu-test.txt"},
    // LR to the printer, with the Cyrillic letter of the prompt.
    {"<Left><Enter>", "12-results-prompt.txt"},
    {"р", "13-menu-results.txt"},
    // M: three micro-operations typed in the compatibility form, then LM on the screen.
    {"<Left><Left><Left><Enter>", "14-enter-m.txt"},
    {"y0 3<Enter>3 1 3<Enter>@<Enter>", "15-typing-error.txt"},
    {"3 1 2<Enter>", "16-menu-m.txt"},
    // LM: F10 at the output question goes back to the menu, then the listing on the screen.
    {"<Right><Enter><F10>", "16-menu-lm-f10.txt"},
    {"<Enter>e", "17-list-m.txt"},
    {"y", "18-menu-list-m.txt"},
    // HELP: the first page of partimop.hlp.
    {"<Right><Right><Right><Right><Enter>", "19-help.txt"},
    {"<Esc>", "20-menu-help.txt"},
    // QUIT: the temporary exit to a shell and back, then the exit for good.
    {"<Right><Enter>", "21-exit-box.txt"},
    {"<Down><Enter>", ""},
    {"exit<Enter>", "22-menu-after-shell.txt"},
    {"<Enter>", "23-exit-box-after-shell.txt"},
    {"<Enter>", ""},
};

void expect_main_road(FunctionKeys style) {
  ::setenv("SHELL", "/bin/sh", 1);  // the temporary exit starts a plain shell
  e2e::expect_whole_road(kMainRoad, style, 0, {{"lpt1.prn", "lpt1.prn"}});
}

TEST(PartimopTerminal, MainRoad) {
  expect_main_road(FunctionKeys::f_keys);
}

TEST(PartimopTerminal, MainRoadWithAltDigits) {
  expect_main_road(FunctionKeys::alt_digits);
}

// Too small a terminal says so in Ukrainian, as the screens are written, and in English; once
// enlarged the program draws its title screen.
TEST(PartimopTerminal, TooSmallATerminalSaysSoInUkrainianAndInEnglish) {
  e2e::expect_too_small_message("01-title.txt");
}

}  // namespace
