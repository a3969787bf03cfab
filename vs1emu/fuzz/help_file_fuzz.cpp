// The help file "k1804vs1.hlp" as anything may have left it, shown for every topic with a
// bounded supply of keys: the viewer pages through what it finds and, when it returns, leaves
// the screen, the window and the attribute as they were.
#include <cstdint>
#include <string>
#include <string_view>

#include "proof/fuzzing/expect.hpp"
#include "platform/console.hpp"
#include "platform/headless.hpp"
#include "vs1emu/screens/help.hpp"

namespace {

// More than the pages of the course's own help file; a longer section simply ends the run.
const std::string kKeys = [] {
  std::string keys;
  for (int i = 0; i < 24; ++i) keys += "<Space>";
  return keys;
}();

void show_topic(std::string_view topic) {
  platform::Headless frontend(kKeys);
  platform::Console console(frontend);
  console.set_text_mode();
  console.set_attribute(0x1e);
  console.write("a screen under the help window");
  console.set_window(10, 5, 70, 20);
  const platform::Screen before = platform::snapshot(console);
  const platform::RunResult result =
      frontend.run(console, [&](platform::Console& c) { vs1emu::show_help(c, topic); });
  fuzz::expect(!result.exit_code.has_value(), "the viewer never ends the program");
  if (result.script_ended) return;
  const platform::Screen after = platform::snapshot(console);
  fuzz::expect(after.cells == before.cells, "the screen under the window comes back");
  fuzz::expect(console.window() == platform::TextWindow{10, 5, 70, 20}, "the window comes back");
  fuzz::expect(console.attribute() == 0x1e, "the attribute comes back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const platform::ScratchDirectory directory;
  directory.write("k1804vs1.hlp", std::string_view(reinterpret_cast<const char*>(data), size));
  for (std::string_view topic : {"emulator", "editor", "calk", "print"}) show_topic(topic);
  return 0;
}
