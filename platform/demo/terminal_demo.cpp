// Tries the real terminal by hand: a double frame, the 256 CP866 glyphs, the 16x8 colours with
// blink, and the DOS code of every key pressed. Esc twice or F10 quits; S runs the command
// interpreter; B sounds the bell.
#include <cstdio>
#include <string>

#include "platform/console.hpp"
#include "platform/terminal.hpp"

namespace {

using platform::Byte;
using platform::operator""_cp866;
using platform::Console;
using platform::KeyCode;
namespace key = platform::key;

constexpr auto kTitle = " Проверка терминала "_cp866;
constexpr auto kHelp =
    "Клавиши: коды DOS. Esc дважды или F10 - выход, S - оболочка, B - звонок"_cp866;
constexpr int kKeyRow = 22;

void put(Console& console, int column, int row, Byte ch, Byte attribute) {
  auto page = console.page(0);
  const auto i = static_cast<std::size_t>((row - 1) * platform::kScreenColumns + column - 1) * 2;
  page[i] = ch;
  page[i + 1] = attribute;
}

void draw_frame(Console& console) {
  constexpr Byte kAttribute = 0x1F;  // white on blue
  for (int row = 1; row <= platform::kScreenRows; ++row)
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      Byte ch = ' ';
      const bool top = row == 1, bottom = row == platform::kScreenRows;
      const bool left = column == 1, right = column == platform::kScreenColumns;
      if ((top || bottom) && (left || right))
        ch = top ? (left ? 0xC9 : 0xBB) : (left ? 0xC8 : 0xBC);
      else if (top || bottom)
        ch = 0xCD;
      else if (left || right)
        ch = 0xBA;
      put(console, column, row, ch, kAttribute);
    }
  for (std::size_t i = 0; i < kTitle.size(); ++i)
    put(console, 30 + static_cast<int>(i), 1, static_cast<Byte>(kTitle[i]), 0x1E);
}

// The 256 codes in 8 rows of 32, from row 3.
void draw_glyphs(Console& console) {
  for (int code = 0; code < 256; ++code)
    put(console, 4 + (code % 32) * 2, 3 + code / 32, static_cast<Byte>(code), 0x1F);
}

// Every foreground on every background, with blink in the last column, from row 12.
void draw_colours(Console& console) {
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground)
      put(console, 4 + foreground * 3, 12 + background, 'A',
          static_cast<Byte>(background << 4 | foreground));
    put(console, 52, 12 + background, 'B', static_cast<Byte>(0x80 | background << 4 | 0x0F));
  }
}

void show_key(Console& console, KeyCode k, int count) {
  char line[80];
  std::snprintf(line, sizeof line, "%4d: ch=%3d scan=%3d   ", count, k.ch, k.scan);
  console.set_attribute(0x1E);
  console.move_cursor(4, kKeyRow);
  console.write(line);
}

}  // namespace

int main() {
  return platform::run_on_terminal([](Console& console) {
    console.set_text_mode();
    draw_frame(console);
    draw_glyphs(console);
    draw_colours(console);
    console.set_attribute(0x1B);
    console.move_cursor(4, 24);
    console.write(kHelp);
    bool last_was_esc = false;
    for (int count = 1;; ++count) {
      const KeyCode k = console.read_key_code();
      show_key(console, k, count);
      if (k == KeyCode{0, key::kF10} || (last_was_esc && k.ch == key::kEsc)) return;
      last_was_esc = k.ch == key::kEsc;
      if (k.ch == 's' || k.ch == 'S') {
        const int status = console.run_shell();
        std::fprintf(stderr, "the command interpreter ended with %d\n", status);
      }
      if (k.ch == 'b' || k.ch == 'B') {
        console.sound(800);
        console.delay(100);
        console.no_sound();
      }
    }
  });
}
