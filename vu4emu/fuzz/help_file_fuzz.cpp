// The help file "help.vu4" as anything may have left it, paged through by the viewer to its
// last page and back: the viewer ends on Esc and puts back the menu screen it covered.
#include <cstdint>
#include <string>
#include <string_view>

#include "proof/fuzzing/expect.hpp"
#include "platform/console.hpp"
#include "platform/headless.hpp"
#include "vu4emu/screens/help.hpp"
#include "vu4emu/screens/state.hpp"

namespace {

void page_through(std::string_view keys) {
  vu4emu::Vu4State state;
  platform::Headless frontend(keys);
  platform::Console console(frontend);
  console.set_text_mode();
  console.write("the menu screen under the help");
  const platform::Screen before = platform::snapshot(console);
  const platform::RunResult result =
      frontend.run(console, [&](platform::Console& c) { vu4emu::show_help(c, state); });
  fuzz::expect(!result.exit_code.has_value(), "the viewer never ends the program");
  fuzz::expect(!result.script_ended, "Esc ends the viewer");
  fuzz::expect(platform::snapshot(console).cells == before.cells, "the menu screen comes back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const platform::ScratchDirectory directory;
  directory.write("help.vu4", std::string_view(reinterpret_cast<const char*>(data), size));
  // A line takes at least one byte (its line end), a page 22 lines.
  const std::size_t pages = size / 22 + 2;
  std::string down_and_up;
  for (std::size_t i = 0; i < pages; ++i) down_and_up += "<PgDn>";
  for (std::size_t i = 0; i < pages; ++i) down_and_up += "<PgUp>";
  page_through(down_and_up + "<Esc>");
  page_through("<F10>");
  return 0;
}
