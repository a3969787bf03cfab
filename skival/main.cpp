#include "platform/terminal.hpp"
#include "skival/screens/shell.hpp"

int main() {
  return platform::run_on_terminal(skival::run_skival);
}
