// A program run on the real terminal under a pseudo-terminal by terminal_pty_test: it reports
// what it sees through the file descriptor given as its argument, one line each:
//   "ready"           the first picture is on the screen
//   "key CH SCAN"     a key, as DOS codes
//   "shell STATUS"    the command interpreter ended
//   "saving"          'S': saved a large "mpr.vs1", and saves it over and over from now on,
//                     never waiting
//   "save ERRNO"      'F': saved a small "mpr.vs1" under a file-size limit of 1024 bytes
//   "pipe ERRNO"      'P': wrote to a pipe whose reader is gone
//   "grey"            'G': the screen is blank in light grey on black with "grey-marker" on it
//   "working", "worked"  'W' / 'C': wrote "work-marker", then worked for a second without a key
//                     wait, reading a file line by line ('W') or writing to the screen ('C')
//   "bar"             'B': drew a menu bar on row 23 as the menu shell draws it: a fill "<<"
//                     light cyan on magenta, entries "==" white on black, the highlighted entry
//                     ">>" black on light grey
// Keys with a meaning: F10 ends with exit code 3, '!' runs the command interpreter, '#' throws.
// A second argument "uk" makes its screens Ukrainian (the front end's messages follow).
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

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

void work_for_a_second(Console& console, bool reading) {
  if (reading) {
    std::FILE* f = std::fopen("work.txt", "wb");
    for (int i = 0; f != nullptr && i < 20000; ++i) std::fputs("a line of the file to read\r\n", f);
    if (f != nullptr) std::fclose(f);
  }
  console.move_cursor(1, 20);
  console.write("work-marker");
  report("working");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  for (int n = 0; std::chrono::steady_clock::now() < end; ++n) {
    if (reading) {
      if (auto file = console.open_text_file("work.txt", std::size_t{1} << 20))
        while (file->read_line(80)) {
        }
    } else {
      console.move_cursor(1, 21);
      console.write(std::to_string(n));
    }
  }
  report("worked");
}

void draw_bar(Console& console) {
  auto page = console.page(0);
  const std::string_view cells = "<<==<<>><<==<<";
  const std::string_view attributes = "\x5B\x5B\x0F\x0F\x5B\x5B\x70\x70\x5B\x5B\x0F\x0F\x5B\x5B";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    page[22 * 160 + i * 2] = static_cast<Byte>(cells[i]);
    page[22 * 160 + i * 2 + 1] = static_cast<Byte>(attributes[i]);
  }
  console.refresh();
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
  if (argc != 2 && argc != 3) return 2;
  g_report_fd = std::atoi(argv[1]);
  const bool ukrainian = argc == 3 && std::string(argv[2]) == "uk";
  return platform::run_on_terminal(
      [](Console& console) {
        draw(console);
        std::fprintf(stderr, "held-stderr-text\n");
        console.refresh();
        report("ready");
        for (;;) {
          const KeyCode k = console.read_key_code();
          report("key " + std::to_string(k.ch) + " " + std::to_string(k.scan));
          if (k == KeyCode{0, platform::key::kF10}) console.exit(3);
          if (k.ch == '!') {
            console.move_cursor(1, 1);
            console.write("shell-hint");  // shown above the interpreter's prompt
            report("shell " + std::to_string(console.run_shell()));
          }
          if (k.ch == '#') throw std::runtime_error("thrown-on-purpose");
          if (k.ch == 'S') save_for_ever();
          if (k.ch == 'W' || k.ch == 'C') work_for_a_second(console, k.ch == 'W');
          if (k.ch == 'G') {
            console.set_text_mode();
            console.write("grey-marker");
            console.refresh();
            report("grey");
          }
          if (k.ch == 'B') {
            draw_bar(console);
            report("bar");
          }
          if (k.ch == 'F') report("save " + std::to_string(save_under_a_size_limit()));
          if (k.ch == 'P') report("pipe " + std::to_string(write_to_a_closed_pipe()));
        }
      },
      ukrainian ? platform::ScreenLanguage::ukrainian : platform::ScreenLanguage::russian);
}
