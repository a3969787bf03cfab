#include "skival/screens/cut.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "menushell/boxes.hpp"
#include "menushell/menu_bar.hpp"
#include "platform/cp866.hpp"
#include "skival/core/cut.hpp"
#include "skival/screens/shell.hpp"
#include "toolkit/windows.hpp"

namespace skival {
namespace {

using platform::Console;
using platform::operator""_cp866;
namespace tk = toolkit;

inline constexpr std::string_view kResults = "      РЕЗУЛЬТАТЫ  РАЗРЕЗАНИЯ ГРАФА      "_cp866;
inline constexpr std::string_view kCharacteristics =
    "         б(ai)      м(ai)               "_cp866;
inline constexpr std::string_view kPiece = "Кусок "_cp866;

// "Кусок 2:4 5 ": the piece number, a colon and every vertex followed by a blank.
std::string piece_line(int k, const std::vector<int>& vertices) {
  std::string line = std::string(kPiece) + std::to_string(k) + ":";
  for (int v : vertices) line += std::to_string(v) + " ";
  return line;
}

}  // namespace

void run_cut_screen(Console& console, SkivalState& state) {
  CutState& s = state.cut;
  tk::set_colors(console, 15, 0);
  console.clear_window();
  menushell::show_status(console, shell_texts(), kRun);
  tk::place_cursor(console, 0, 2, 3);

  const CutOutcome outcome = run_cut(s);
  console.write_line(kResults);
  console.write_line(kCharacteristics);
  console.write_line();
  for (int v = 1; v <= s.graph_size; ++v)
    console.write_line(std::string(11, ' ') + std::to_string(s.degree[v]) + std::string(11, ' ') +
                       std::to_string(s.row_maximum[v]));
  console.write_line();
  for (std::size_t k = 0; k < outcome.pieces.size(); ++k)
    console.write_line(piece_line(static_cast<int>(k) + 1, outcome.pieces[k]));
  if (outcome.failed) console.write_line(kCutFailed);

  menushell::ok_box(console, state.shell);
  tk::set_colors(console, 15, 0);
  console.clear_window();
  menushell::show_main_status(console, shell_texts());
}

}  // namespace skival
