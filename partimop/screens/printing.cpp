/*
 * Sends lines to the printer and, on failure, shows a message and waits for Enter before giving
 * false.
 */
#include "partimop/screens/printing.hpp"

#include "partimop/screens/work_window.hpp"
#include "platform/cp866.hpp"
#include "toolkit/windows.hpp"

namespace partimop {
namespace {

inline constexpr std::string_view kPrinterFailed =
    "\aПринтер недоступний: лiстинг не надруковано. Натиснiть \"ВВIД\""_cp866;

}  // namespace

bool print_lines(platform::Console& console, std::span<const std::string> lines) {
  int error = 0;
  {
    platform::Printout printout(console.printer());  // closed before the message waits
    for (std::size_t i = 0; i < lines.size() && error == 0; ++i)
      error = printout.write_line(lines[i]);
    // The first failed line stops the loop and skips this call, so its error is kept; with no
    // lines the printout is still ended.
    if (error == 0) error = printout.end();
  }
  if (error == 0) return true;
  console.move_cursor(8, 10);
  console.write(kPrinterFailed);
  toolkit::wait_for_enter_key(console);
  return false;
}

}  // namespace partimop
