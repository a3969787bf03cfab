// The program's one state record: everything skival keeps from start-up to exit.
#pragma once

#include "menushell/program_shell.hpp"
#include "skival/core/cut_state.hpp"

namespace skival {

struct SkivalState {
  CutState cut;
  menushell::ShellState shell;
};

}  // namespace skival
