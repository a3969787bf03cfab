#include "platform/terminal.hpp"
#include "tabsynt/batch/batch.hpp"
#include "tabsynt/screens/shell.hpp"

// Without arguments the screens; with them a batch run on standard output.
int main(int argc, char** argv) {
  if (argc > 1) return tabsynt::run_batch(argc, argv);
  return platform::run_on_terminal(tabsynt::run_tabsynt);
}
