#include "platform/terminal.hpp"
#include "vu4emu/screens/shell.hpp"

int main() {
  return platform::run_on_terminal(vu4emu::run_vu4emu);
}
