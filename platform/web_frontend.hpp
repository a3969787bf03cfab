// The browser front end (Emscripten): page 0 as text in the page, one element per screen row
// inside the element with id "screen", keys from the page's key events, the speaker through Web
// Audio, and the current folder kept in the browser's IndexedDB. The page's script (browser/lab.js)
// does the drawing and the browser side; this side hands it the picture and waits on it.
//
// Every wait (the key wait, a delay, the end) gives the browser its turn through Asyncify: the
// program's call stack is put aside and taken up again when the key comes or the time is over,
// so nothing busy-waits and the program's code is the same as on the terminal. Before each key
// wait and delay, files the program changed are written out to IndexedDB, and the program goes
// on only once that is done.
#pragma once

#include <optional>

#include "platform/console.hpp"
#include "platform/frontend.hpp"
#include "platform/picture.hpp"

namespace platform {

class WebFrontend final : public Frontend {
 public:
  WebFrontend();

  void show(const ScreenView& view) override;
  KeyCode next_key() override;
  bool key_waiting() override;
  void tone(int hz) override;
  void sleep_ms(int ms) override;
  long long clock_ms() const override;
  // A browser has no command interpreter to give the screen to.
  int run_shell() override { return -1; }
  // Keeps the files, tells on the page that the program has ended, and starts it again at the
  // next key.
  [[noreturn]] void end_program(int code) override;
  // At a key wait, once the browser has shown the frame and no key came meanwhile, the picture
  // goes to the page when its DOT text changed; the page draws it off the program's path.
  void set_picture_source(PictureSource source) override;

 private:
  long long last_yield_ms_ = 0;  // when the browser last had its turn, on clock_ms()
  PictureSource picture_source_;
  std::optional<StatePicture> last_picture_;  // the last one handed to the page
};

}  // namespace platform
