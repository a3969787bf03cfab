#include "platform/terminal.hpp"
#include "skival/batch/batch.hpp"
#include "skival/screens/shell.hpp"

// Without arguments the screens; with them a batch run on standard output.
int main(int argc, char** argv) {
  if (argc > 1) return skival::run_batch(argc, argv);
  return platform::run_on_terminal(skival::run_skival);
}
