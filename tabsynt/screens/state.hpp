// The program's one state record: the synthesis data and the shell's menu position and saved
// windows, from start-up to exit.
#pragma once

#include "menushell/program_shell.hpp"
#include "tabsynt/core/synth_state.hpp"

namespace tabsynt {

struct TabsyntState {
  SynthState synth;
  menushell::ShellState shell;
};

}  // namespace tabsynt
