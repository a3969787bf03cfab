// The program's one state record: everything vu4emu keeps from start-up to exit.
#pragma once

#include <string>

#include "platform/watched_file.hpp"
#include "toolkit/windows.hpp"
#include "vu4emu/core/table.hpp"

namespace vu4emu {

inline constexpr int kMenuItemCount = 7;

struct Vu4State {
  SequencerTable table;
  NextAddressTrace trace;  // of the last run, kept until the next one
  int current_item = 1;    // of the menu bar, 1-7
  // The one screen save of the program: every mode that covers the menu screen takes it when it
  // starts and puts it back when it ends.
  toolkit::ScreenSave save;
  // "mpr.vu4" as this copy last loaded or saved it (or found it at start-up).
  platform::WatchedFile table_file{std::string(kTableFileName)};
};

}  // namespace vu4emu
