// The help file "skival.hlp" as anything may have left it, shown by the help pager.
#include "menushell/fuzz/help_viewer_fuzz.hpp"
#include "skival/screens/shell.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  menushell::fuzzing::fuzz_help_file(skival::shell_texts(), data, size);
  return 0;
}
