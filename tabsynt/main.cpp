#include "platform/terminal.hpp"
#include "tabsynt/screens/shell.hpp"

int main() {
  return platform::run_on_terminal(tabsynt::run_tabsynt);
}
