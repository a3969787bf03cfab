// Runs the whole of vs1emu headless from a key script in a scratch directory.
#pragma once

#include <string>
#include <string_view>

#include "platform/headless.hpp"
#include "vs1emu/screens/shell.hpp"

namespace vs1emu::testing {

struct Vs1Run {
  platform::HeadlessMachine machine;
  platform::RunResult result;

  // Writes files into the scratch directory before the run, e.g. the help file.
  explicit Vs1Run(std::string_view script) : machine(script) {}
  Vs1Run& run() {
    result = machine.run(run_vs1emu);
    return *this;
  }
  platform::Screen screen() const { return machine.screen(); }
};

}  // namespace vs1emu::testing
