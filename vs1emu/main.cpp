#include "platform/terminal.hpp"
#include "vs1emu/batch/batch.hpp"
#include "vs1emu/screens/shell.hpp"

// Without arguments the screens; with them a batch run on standard output.
int main(int argc, char** argv) {
  if (argc > 1) return vs1emu::run_batch(argc, argv);
  return platform::run_on_terminal(vs1emu::run_vs1emu);
}
