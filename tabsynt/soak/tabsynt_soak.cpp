// tabsynt under a random-key soak: the bar, the typed arrays M, UV and the transition matrix, the
// table of a Mealy or a Moore automaton, the encoding, the listings on the screen and the
// printer with their questions, help; a typed Q (from the noise) ends the program, which then
// starts again. At every key wait nothing lies past the cells of the video pages and the rules of
// the shared shell hold (menushell/soak/shell_rules.hpp).
#include <string>
#include <utility>
#include <vector>

#include "menushell/soak/shell_rules.hpp"
#include "proof/soaking/screen_rules.hpp"
#include "tabsynt/screens/shell.hpp"

namespace {

std::vector<std::pair<std::string, int>> reacted_keys() {
  std::vector<std::pair<std::string, int>> keys = {
      {"<Enter>", 16},
      {"<Left>", 8},
      {"<Right>", 10},
      {"<F1>", 3},
      {"<F2>", 3},
      {"<F10>", 4},
      {"<Space>", 6},
      {"<Backspace>", 2},
      {"@", 3},
      {"e", 3},
      {"E", 1},
      {"p", 1},
      {"P", 1},
      {"y", 3},
      {"Y", 1},
      {"n", 2},
      {"N", 1},
      {"D", 1},
      {"<Esc>", 1},
      {"<PgDn>", 1},
      {"<AltF10>", 1},
      // The example scheme's arrays as typed rows, a matrix, a scheme of a long conditional loop.
      {"1 0 2<Enter>2 0 3<Enter>3 4 5<Enter>4 0 1<Enter>5 0 1<Enter>@<Enter>", 2},
      {"1 3 1<Enter>@<Enter>", 2},
      {"1 1 2<Enter>2 2 3<Enter>3 3 1<Enter>@<Enter>", 1},
      {"1 0 2<Enter>2 3 3<Enter>3 2 2<Enter>@<Enter>", 1},
      {"2 1 1<Enter>3 2 1<Enter>@<Enter>", 1},
  };
  for (char d = '0'; d <= '9'; ++d) keys.push_back({{d}, 3});
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  const soak::Program program = soak::watched_program(
      "tabsynt", tabsynt::run_tabsynt, reacted_keys(),
      {{"tabsynt.hlp", platform::file_bytes(LAB_COURSE_FOLDER "/tabsynt.hlp")}},
      [](const platform::Screen& s, const soak::ScreenRows& rows) {
        return menushell::soak_rules::check_shell_screen(tabsynt::shell_texts(), s, rows);
      },
      // A key is a picture or two and a wait; nothing in tabsynt delays.
      {.calls_per_key = 10, .delay_ms_per_key = 0});
  return soak::soak_main(program, argc, argv);
}
