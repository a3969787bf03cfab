// What the emulated console needs from the outside world: a place to show page 0 and a source of
// keys. The real terminal and the headless test driver both implement it.
#pragma once

#include <cstdint>

#include "platform/cp866.hpp"
#include "platform/picture.hpp"

namespace platform {

// One key as DOS delivers it: an ordinary key is its CP866 byte (scan 0 is not used then); an
// extended key has ch == 0 and its scan code.
struct KeyCode {
  Byte ch = 0;
  Byte scan = 0;
  friend bool operator==(const KeyCode&, const KeyCode&) = default;
};

// The picture handed to a front end: page 0 and where the cursor stands.
struct ScreenView {
  const Byte* cells = nullptr;  // 80 x 25 (character, attribute) pairs, row after row
  int cursor_column = 1;        // absolute, 1-based
  int cursor_row = 1;
  bool cursor_visible = true;
  std::uint16_t cursor_shape = 0x0607;
};

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Shows the picture; only what changed since the last call needs to be drawn.
  virtual void show(const ScreenView& view) = 0;
  // Waits (without using the processor) for the next key.
  virtual KeyCode next_key() = 0;
  // True when a key is waiting.
  virtual bool key_waiting() = 0;
  // Speaker on at a frequency in Hz, or off with 0.
  virtual void tone(int hz) = 0;
  // Sleeps for the given milliseconds.
  virtual void sleep_ms(int ms) = 0;
  // Milliseconds on the front end's clock (any origin); a front end without one stays at 0.
  virtual long long clock_ms() const { return 0; }
  // Gives the terminal to the user's command interpreter until it exits; the next show() must
  // draw the whole picture again. Returns the interpreter's exit status, or -1 when it could not
  // be started.
  virtual int run_shell() = 0;
  // Ends the program with an exit code, leaving the terminal as it was found.
  [[noreturn]] virtual void end_program(int code) = 0;
  // The source of the picture drawn beside the screen (an empty one: none); a front end without
  // such a place ignores it.
  virtual void set_picture_source(PictureSource) {}
};

}  // namespace platform
