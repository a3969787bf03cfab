// The shell of skival: start-up with the title window, the eight-entry menu bar, the dispatch of
// the chosen entry to its mode, help and the exit.
#pragma once

#include "menushell/program_shell.hpp"
#include "platform/console.hpp"

namespace skival {

// The entries of the menu bar, in bar order; each mode shows its entry's status text.
enum Entry { kInputT = 1, kInputD, kListT, kListD, kRun, kPrint, kHelp, kQuit };

// The texts and positions skival gives the shared shell.
const menushell::ShellTexts& shell_texts();

// The whole program, from start-up to the exit.
void run_skival(platform::Console& console);

}  // namespace skival
