#include "platform/terminal.hpp"
#include "vs1emu/screens/shell.hpp"

int main() {
  return platform::run_on_terminal(vs1emu::run_vs1emu);
}
