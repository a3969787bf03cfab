// The headless front end: runs a whole program in-process from a script of keys, with a virtual
// clock, and reads the screen back as text and attributes. Tests use only this front end.
//
// Key scripts are UTF-8 text (typed as it stands, Cyrillic becoming CP866) with named keys in
// angle brackets: <F1> … <F10>, <AltF10>, <Enter>, <Esc>, <Tab>, <Backspace>, <Up>, <Down>,
// <Left>, <Right>, <Home>, <End>, <PgUp>, <PgDn>, <Ins>, <Del>, <Space>, <AltA> … <AltZ>, and
// <lt> for "<".
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.hpp"
#include "platform/frontend.hpp"

namespace platform {

// Parses a key script; throws std::invalid_argument on an unknown key name.
std::vector<KeyCode> parse_keys(std::string_view script);

// A snapshot of page 0 and the cursor.
struct Screen {
  std::array<Byte, kPageBytes> cells{};
  int cursor_column = 1;  // absolute, 1-based
  int cursor_row = 1;
  bool cursor_visible = true;

  Byte character(int column, int row) const { return cells[((row - 1) * 80 + column - 1) * 2]; }
  Byte attribute(int column, int row) const { return cells[((row - 1) * 80 + column - 1) * 2 + 1]; }
  // One screen row as UTF-8 (80 characters, trailing blanks kept).
  std::string line(int row) const;
  // The 25 rows as UTF-8.
  std::vector<std::string> lines() const;
  // Columns [column, column + length) of a row as UTF-8.
  std::string text(int column, int row, int length) const;
  // Text plane and attribute plane (two hex digits a cell, as "bf" for background b, foreground
  // f) side by side, rows numbered: reads well in a test failure.
  std::string dump() const;
  // The attribute plane alone, 25 lines of 80 cells each written as two hex digits.
  std::string attribute_dump() const;
};

// How a headless run ended.
struct RunResult {
  std::optional<int> exit_code;  // set when the program ended itself
  bool script_ended = false;     // the program waited for a key after the script ran out
};

class Headless final : public Frontend {
 public:
  explicit Headless(std::string_view script = {});

  // Appends keys to the script.
  void type(std::string_view script);
  void type(KeyCode key) { keys_.push_back(key); }
  std::size_t keys_left() const { return keys_.size(); }
  // Runs action when the program waits for key number `wait` (counted from 0, as
  // screens_at_key_waits() counts), before it gets that key: what happens outside the program
  // while it waits, such as another program writing its file.
  void at_key_wait(std::size_t wait, std::function<void()> action) {
    actions_.emplace_back(wait, std::move(action));
  }

  // Runs program on console until it exits or waits for a key that the script lacks.
  RunResult run(Console& console, const std::function<void(Console&)>& program);

  // Screens seen at every key wait, in order (the program showed each one and waited).
  const std::vector<Screen>& screens_at_key_waits() const { return waits_; }
  // From now on, the picture of the program's picture source at every key wait, in step with
  // screens_at_key_waits() (nothing before this call and while no source is set), asked as the
  // web page asks it: the note only when the DOT text changed.
  void record_pictures() { recording_pictures_ = true; }
  const std::vector<std::optional<StatePicture>>& pictures_at_key_waits() const {
    return pictures_;
  }
  // Milliseconds of virtual time passed in delays.
  long long clock_ms() const override { return clock_ms_; }
  // Tones started (in Hz) in order; 0 entries are speaker-offs.
  const std::vector<int>& tones() const { return tones_; }
  int shells_run() const { return shells_run_; }
  // What the command interpreter does when run: by default nothing (exit status 0).
  std::function<int()> shell = [] { return 0; };

  // Frontend
  void show(const ScreenView& view) override;
  KeyCode next_key() override;
  bool key_waiting() override { return !keys_.empty(); }
  void tone(int hz) override { tones_.push_back(hz); }
  void sleep_ms(int ms) override { clock_ms_ += ms > 0 ? ms : 0; }
  int run_shell() override;
  [[noreturn]] void end_program(int code) override;
  void set_picture_source(PictureSource source) override {
    picture_source_ = std::move(source);
    last_picture_.reset();
  }

 private:
  std::deque<KeyCode> keys_;
  std::vector<std::pair<std::size_t, std::function<void()>>> actions_;
  std::vector<Screen> waits_;
  PictureSource picture_source_;
  bool recording_pictures_ = false;
  std::optional<StatePicture> last_picture_;  // the last one recorded
  std::vector<std::optional<StatePicture>> pictures_;
  Screen last_shown_{};
  long long clock_ms_ = 0;
  std::vector<int> tones_;
  int shells_run_ = 0;
};

// Takes a snapshot of a console's page 0 and cursor.
Screen snapshot(const Console& console);

// For the object's life no file may grow past limit bytes, and the signal of a write past it is
// ignored, so that such a write fails with EFBIG, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(unsigned long long limit);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long long saved_limit_ = 0;
  void (*saved_handler_)(int) = nullptr;
};

// A file size far beyond any file the programs can use: 2 GiB.
inline constexpr std::uintmax_t kHugeFileSize = std::uintmax_t{2} << 30;

// A fresh temporary directory made the current directory for the object's life.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes / reads a file in it (bytes as they are).
  void write(const std::string& name, std::string_view bytes) const;
  // Writes a huge file that takes no disk: head, then zero bytes (no line break) up to size
  // bytes, kept as a hole, then tail.
  void write_huge(const std::string& name, std::string_view head, std::uintmax_t size,
                  std::string_view tail = {}) const;
  std::optional<std::string> read(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Everything a screen test needs: a scratch directory, a headless front end and a console.
struct HeadlessMachine {
  explicit HeadlessMachine(std::string_view script = {}) : frontend(script), console(frontend) {}
  RunResult run(const std::function<void(Console&)>& program) {
    return frontend.run(console, program);
  }
  Screen screen() const { return snapshot(console); }
  // The bytes the program sent to the printer.
  std::string printed() const { return directory.read(kPrinterFile).value_or(""); }

  ScratchDirectory directory;
  Headless frontend;
  Console console;
};

}  // namespace platform
