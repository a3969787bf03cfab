// The fuzz run of the shared help pager, for the programs that use it (tabsynt, skival): the
// program's help file as anything may have left it, shown after the start-up with Enter at
// every prompt, and again with another key at every prompt (the text goes on below). The pager
// must come to its end, bring the main area and the main status back and leave the program
// running.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "proof/fuzzing/expect.hpp"
#include "menushell/help_viewer.hpp"
#include "menushell/menu_bar.hpp"
#include "menushell/start_up.hpp"
#include "platform/headless.hpp"

namespace menushell::fuzzing {

inline void show_help(const ShellTexts& shell, std::string_view keys) {
  ShellState state;
  platform::Headless frontend("<Enter>");  // the title window
  frontend.type(keys);
  platform::Console console(frontend);
  platform::Screen main_status;
  const platform::RunResult result = frontend.run(console, [&](Console& c) {
    start_up(c, shell, state);
    main_status = platform::snapshot(c);
    help_viewer(c, shell, state);
  });
  ::fuzz::expect(!result.exit_code.has_value(), "Enter and blanks never end the program");
  ::fuzz::expect(!result.script_ended, "the pager comes to its end");
  const platform::Screen after = platform::snapshot(console);
  ::fuzz::expect(after.line(25) == main_status.line(25), "the main status comes back");
  ::fuzz::expect(after.line(1) == main_status.line(1), "the menu bar stays");
}

// Feeds the bytes as the help file to the pager.
inline void fuzz_help_file(const ShellTexts& shell, const std::uint8_t* data, std::size_t size) {
  static const platform::ScratchDirectory directory;
  directory.write(std::string(shell.help_file),
                  std::string_view(reinterpret_cast<const char*>(data), size));
  // A line takes at least one byte; a prompt comes every 19 lines; then the end and the
  // pager's last line each want an Enter.
  const std::size_t prompts = size / 19 + 2;
  std::string enters;
  std::string blanks;
  for (std::size_t i = 0; i < prompts + 2; ++i) enters += "<Enter>";
  for (std::size_t i = 0; i < prompts; ++i) blanks += " ";
  show_help(shell, enters);
  show_help(shell, blanks + enters);
}

}  // namespace menushell::fuzzing
