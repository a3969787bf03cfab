#include "partimop/batch/batch.hpp"
#include "partimop/screens/shell.hpp"
#include "platform/terminal.hpp"

// Without arguments the screens; with them a batch run on standard output.
int main(int argc, char** argv) {
  if (argc > 1) return partimop::run_batch(argc, argv);
  return platform::run_on_terminal(partimop::run_partimop, platform::ScreenLanguage::ukrainian);
}
