// A program run on the real terminal under a pseudo-terminal by terminal_pty_test: it reports
// what it sees through the file descriptor given as its argument, one line each:
//   "ready"           the first picture is on the screen
//   "key CH SCAN"     a key, as DOS codes
//   "shell STATUS"    the command interpreter ended
//   "saving"          'S': saved a large "mpr.vs1", and saves it over and over from now on,
//                     never waiting
//   "save ERRNO"      'F': saved a small "mpr.vs1" under a file-size limit of 1024 bytes
//   "pipe ERRNO"      'P': wrote to a pipe whose reader is gone
// Keys with a meaning: F10 ends with exit code 3, '!' runs the command interpreter, '#' throws.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/console.hpp"
#include "platform/files.hpp"
#include "platform/terminal.hpp"

namespace {

using platform::Byte;
using platform::Console;
using platform::KeyCode;

int g_report_fd = -1;  // the argument, for report()

void report(const std::string& line) {
  const std::string text = line + "\n";
  if (::write(g_report_fd, text.data(), text.size()) < 0) std::_Exit(99);
}

void draw(Console& console) {
  console.set_text_mode();
  auto page = console.page(0);
  // Every foreground on every background, with blink: more pairs than an 8-colour terminal has.
  for (int a = 0; a < 256; ++a) {
    page[static_cast<std::size_t>(160 + a * 2)] = static_cast<Byte>(0xB0 + a % 48);
    page[static_cast<std::size_t>(161 + a * 2)] = static_cast<Byte>(a);
  }
  console.set_attribute(0x1F);
  console.move_cursor(1, 10);
  console.write("\xC9\xCD\xCD\xBB ready-marker \xC8\xCD\xCD\xBC");
}

[[noreturn]] void save_for_ever() {
  const std::string content(4 << 20, '.');
  platform::save_file_atomically("mpr.vs1", content);
  report("saving");
  for (;;) platform::save_file_atomically("mpr.vs1", content);
}

int save_under_a_size_limit() {
  const rlimit limit{1024, RLIM_INFINITY};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  return platform::save_file_atomically("mpr.vs1", std::string(4096, '.'));
}

int write_to_a_closed_pipe() {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  ::close(ends[0]);
  const int result = ::write(ends[1], "x", 1) < 0 ? errno : 0;
  ::close(ends[1]);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  g_report_fd = std::atoi(argv[1]);
  return platform::run_on_terminal([](Console& console) {
    draw(console);
    std::fprintf(stderr, "held-stderr-text\n");
    console.refresh();
    report("ready");
    for (;;) {
      const KeyCode k = console.read_key_code();
      report("key " + std::to_string(k.ch) + " " + std::to_string(k.scan));
      if (k == KeyCode{0, platform::key::kF10}) console.exit(3);
      if (k.ch == '!') report("shell " + std::to_string(console.run_shell()));
      if (k.ch == '#') throw std::runtime_error("thrown-on-purpose");
      if (k.ch == 'S') save_for_ever();
      if (k.ch == 'F') report("save " + std::to_string(save_under_a_size_limit()));
      if (k.ch == 'P') report("pipe " + std::to_string(write_to_a_closed_pipe()));
    }
  });
}
