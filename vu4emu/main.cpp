#include "platform/terminal.hpp"
#include "vu4emu/batch/batch.hpp"
#include "vu4emu/screens/shell.hpp"

// Without arguments the screens; with them a batch run on standard output.
int main(int argc, char** argv) {
  if (argc > 1) return vu4emu::run_batch(argc, argv);
  return platform::run_on_terminal(vu4emu::run_vu4emu, platform::ScreenLanguage::ukrainian);
}
