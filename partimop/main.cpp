#include "partimop/screens/shell.hpp"
#include "platform/terminal.hpp"

int main() {
  return platform::run_on_terminal(partimop::run_partimop);
}
