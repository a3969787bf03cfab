#include "skival/screens/printing.hpp"

#include <string_view>

#include "menushell/boxes.hpp"
#include "menushell/menu_bar.hpp"
#include "menushell/quit_check.hpp"
#include "platform/cp866.hpp"
#include "platform/printer.hpp"
#include "skival/core/report.hpp"
#include "skival/screens/dialogue.hpp"
#include "skival/screens/shell.hpp"
#include "toolkit/windows.hpp"

namespace skival {
namespace {

using platform::Console;
using platform::operator""_cp866;
namespace tk = toolkit;

inline constexpr std::string_view kPreparePrinter =
    "Приготовьте  ПРИНТЕР и нажмите клавишу  \"ВВОД\" "_cp866;

// The report line by line as one printout; a line the printer does not take stops it, and the
// error (of that line, or of the printout's end) is shown once the printer file is closed.
void print_lines(Console& console, SkivalState& state) {
  int error = 0;
  {
    platform::Printout printout(console.printer());
    for (const ReportLine& line : report_lines(state.cut)) {
      if (error = printout.write_line(line.text); error != 0) break;
      if (line.new_sheet_after) menushell::new_sheet_pause(console, shell_texts(), state.shell);
    }
    if (error == 0) error = printout.end();
  }
  if (error != 0) menushell::report_printer_error(console, error);
}

}  // namespace

void print_report(Console& console, SkivalState& state) {
  tk::set_colors(console, 15, 0);
  console.clear_window();  // an error message left by an earlier mode must not mix in
  menushell::show_status(console, shell_texts(), kPrint);
  write_at(console, 3, 3, kPreparePrinter);
  menushell::wait_for_enter(console);
  print_lines(console, state);
  console.clear_window();
  menushell::show_main_status(console, shell_texts());
}

}  // namespace skival
