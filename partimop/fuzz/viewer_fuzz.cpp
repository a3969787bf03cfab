// The files of the text viewer, "partimop.hlp" (HELP) and "test.pas" (TEST), as anything may
// have left them, shown in the work window and moved through line by line and page by page to
// both ends and past them. The viewer ends on Esc (Enter for a text of one page) and leaves the
// program running.
#include <cstdint>
#include <string>
#include <string_view>

#include "proof/fuzzing/expect.hpp"
#include "partimop/screens/state.hpp"
#include "partimop/screens/viewer.hpp"
#include "partimop/screens/work_window.hpp"
#include "platform/headless.hpp"

namespace {

std::string repeated(std::string_view key, std::size_t times) {
  std::string keys;
  for (std::size_t i = 0; i < times; ++i) keys += key;
  return keys;
}

void view(partimop::ShellMode mode, std::string_view keys) {
  partimop::PartimopState state;
  state.mode = mode;
  platform::Headless frontend(keys);
  platform::Console console(frontend);
  console.set_text_mode();
  const platform::RunResult result = frontend.run(console, [&](platform::Console& c) {
    partimop::open_work_window(c, partimop::kHints[5]);
    partimop::text_viewer(c, state);
  });
  fuzz::expect(!result.exit_code.has_value(), "the viewer never ends the program");
  fuzz::expect(!result.script_ended, "the viewer ends on Esc or Enter");
  fuzz::expect(!state.missing_file, "a file that is there is shown");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const platform::ScratchDirectory directory;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  directory.write("partimop.hlp", bytes);
  directory.write("test.pas", bytes);
  // A line takes at least one byte, a page 17 lines.
  const std::size_t pages = size / 17 + 2;
  const std::string keys = repeated("<Down>", 20) + repeated("<PgDn>", pages) +
                           repeated("<Down>", 3) + repeated("<Up>", 20) +
                           repeated("<PgUp>", pages) + repeated("<Up>", 2) + repeated("<PgDn>", 2) +
                           "<Enter><Esc>";
  view(partimop::ShellMode::normal, keys);
  view(partimop::ShellMode::test, keys);
  return 0;
}
