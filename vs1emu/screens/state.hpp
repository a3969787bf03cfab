// The program's one state record: everything vs1emu keeps from start-up to exit.
#pragma once

#include <string>

#include "platform/watched_file.hpp"
#include "toolkit/menus.hpp"
#include "vs1emu/core/engine.hpp"
#include "vs1emu/core/microprogram.hpp"

namespace vs1emu {

// Who prints the protocol: re-entered before every printout.
struct Registration {
  std::string surname;  // at most 20 characters
  std::string group;    // at most 5 characters
};

struct Vs1State {
  Microprogram program;
  MachineState machine;
  Registration user;
  // "mpr.vs1" as this copy last loaded or saved it (or found it at start-up).
  platform::WatchedFile program_file{std::string(kMicroprogramFileName)};
  toolkit::MenuState main_menu;
  toolkit::MenuState help_menu;
  toolkit::MenuState editor_menu;
  toolkit::MenuState processing_menu;
};

}  // namespace vs1emu
