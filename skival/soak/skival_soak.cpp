// skival under a random-key soak: the bar, the parameters with and without forbidden vertices and
// their errors, the matrix D typed, listed and corrected, the cut, the printed report with its
// new-sheet pauses, help; a typed Q (from the noise) ends the program, which then starts again.
// At every key wait nothing lies past the cells of the video pages and the rules of the shared
// shell hold (menushell/soak/shell_rules.hpp).
#include <string>
#include <utility>
#include <vector>

#include "menushell/soak/shell_rules.hpp"
#include "proof/soaking/screen_rules.hpp"
#include "skival/screens/shell.hpp"

namespace {

std::vector<std::pair<std::string, int>> reacted_keys() {
  std::vector<std::pair<std::string, int>> keys = {
      {"<Enter>", 16},
      {"<Left>", 6},
      {"<Right>", 10},
      {"<F10>", 2},
      {"<Space>", 6},
      {"<Backspace>", 2},
      {"@", 3},
      {",", 3},
      {"(", 1},
      {")", 1},
      {"y", 5},
      {"Y", 1},
      {"n", 3},
      {"N", 1},
      {"D", 1},
      {"<Esc>", 1},
      {"<PgDn>", 1},
      {"<AltF10>", 1},
      // The four-vertex example: its parameters (with and without forbidden vertices), its
      // matrix; a larger graph of twelve vertices in three pieces.
      {"4<Enter>yn( 2 , 2 )<Enter>y", 2},
      {"4<Enter>yy3 2<Enter>y( 2 , 2 )<Enter>y", 1},
      {"1 2 1 3 2<Enter>2,1,1,4,1<Enter>3 1 2<Enter>4 2 1<Enter>@<Enter>", 2},
      {"12<Enter>yn( 4 , 4 , 4 )<Enter>y", 1},
      {"1 2 1 12 3<Enter>2 3 1<Enter>5 6 2 7 1<Enter>9 10 4<Enter>11 12 1<Enter>", 1},
  };
  for (char d = '0'; d <= '9'; ++d) keys.push_back({{d}, 3});
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  const soak::Program program = soak::watched_program(
      "skival", skival::run_skival, reacted_keys(),
      {{"skival.hlp", platform::file_bytes(LAB_COURSE_FOLDER "/skival.hlp")}},
      [](const platform::Screen& s, const soak::ScreenRows& rows) {
        return menushell::soak_rules::check_shell_screen(skival::shell_texts(), s, rows);
      },
      // A key is a few pictures and a wait; nothing in skival delays.
      {.calls_per_key = 10, .delay_ms_per_key = 0});
  return soak::soak_main(program, argc, argv);
}
