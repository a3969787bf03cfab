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
  for (const std::string& line : lines) {
    if (console.printer().write_line(line) != 0) {
      console.move_cursor(8, 10);
      console.write(kPrinterFailed);
      wait_for_enter(console);
      return false;
    }
  }
  return true;
}

}  // namespace partimop
