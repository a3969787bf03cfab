// vu4emu in a real terminal under tmux at 80x25: the main road with the course's worked example,
// typed in the editor, saved, run to the end and stepped, compared screen by screen and with the
// saved table; with F-keys and with their Alt+digit stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proof/e2e/whole_road.hpp"

namespace {

using e2e::FunctionKeys;
using e2e::RoadStep;

// The nine rows of the worked example, typed from column 3 of each row: N, Adr, Mnem, Inst, P,
// X, CCE, COM, /RLD, CI, M, V, LC, /OE (the cursor jumps from field to field by itself).
constexpr std::string_view kRows =
    "010000cont14xxxxxxx11xxxxxxxxxxxxxx0<Down><Home>"
    "020001ldct120002xxx11xxxxxxxxxxxxxx0<Down><Home>"
    "030002push04xxxx00111xxxxxxxxxxxxxx0<Down><Home>"
    "040003cont14xxxxxxx11xxxxxxxxxxxxxx0<Down><Home>"
    "050004rfct08xxxxxxx11xxxxxxxxxxxxxx0<Down><Home>"
    "060005cjs.010010x1x11xxxxxxxxxxxxxx0<Down><Home>"
    "070010crtn10xxxxx1x11xxxxxxxxxxxxxx0<Down><Home>"
    "080006cjp.03000030011xxxxxxxx0010000<Down><Home>"
    "090007cont14xxxxxxx11xxxxxxxxxxxxxx1";

// From start-up to "Вихiд": help, "Увiд" with the rows typed and saved, "Лiчба" and its
// result, "Крок" to the end, "Редаг" with the table loaded back.
const std::vector<RoadStep> kMainRoad = {
    {"", "01-title.txt"},
    {"", "02-menu.txt"},
    {"<Enter>", "03-help-page-1.txt"},
    {"<PgDn>", "04-help-page-2.txt"},
    {"<Esc>", "02-menu.txt"},
    {"<Right><Enter>", "05-editor-empty.txt"},
    {kRows, "06-editor-typed.txt"},
    {"<F2>", "07-editor-saved.txt"},
    {"<Esc>", "08-menu-input.txt"},
    {"<Right><Right><Enter>", "09-result.txt"},
    {"<Esc>", "10-menu-run.txt"},
    {"<Right><Enter>", "11-step-1.txt"},
    {"<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>", "12-step-10.txt"},
    {"<Enter><Enter><Enter>", "13-step-13.txt"},
    {"<Enter>", "14-step-no-row.txt"},
    {"<Enter>", "15-menu-step.txt"},
    {"<Left><Left><Enter>", "16-editor-edit.txt"},
    {"<F3>", "07-editor-saved.txt"},
    {"<Esc><Right><Right><Right><Right><Enter>", ""},
};

void expect_main_road(FunctionKeys style) {
  e2e::expect_whole_road(kMainRoad, style, 1, {{"mpr.vu4", "mpr.vu4"}});
}

TEST(Vu4Terminal, MainRoadWithFunctionKeys) {
  expect_main_road(FunctionKeys::f_keys);
}

TEST(Vu4Terminal, MainRoadWithAltDigits) {
  expect_main_road(FunctionKeys::alt_digits);
}

// Too small a terminal says so in Ukrainian, as the screens are written, and in English; once
// enlarged the program draws its title screen.
TEST(Vu4Terminal, TooSmallATerminalSaysSoInUkrainianAndInEnglish) {
  e2e::expect_too_small_message("01-title.txt");
}

}  // namespace
