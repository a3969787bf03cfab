/*
 * Feeds a program scripted keys in the same process and records what it showed each time it asked
 * for one. A script becomes a queue of key codes; show() keeps just the latest picture, and
 * next_key() files that picture, runs the actions due and hands out a key. Running out of keys, or
 * the program ending itself, is an exception that unwinds the program up to run(). The limit and
 * directory guards change state of the whole process, so nested ones must end in reverse order.
 */
#include "platform/headless.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

struct NamedKey {
  std::string_view name;
  KeyCode code;
};

constexpr NamedKey kNamedKeys[] = {
    {"F1", {0, key::kF1}},
    {"F2", {0, key::kF2}},
    {"F3", {0, key::kF3}},
    {"F4", {0, key::kF4}},
    {"F5", {0, key::kF5}},
    {"F6", {0, key::kF6}},
    {"F7", {0, key::kF7}},
    {"F8", {0, key::kF8}},
    {"F9", {0, key::kF9}},
    {"F10", {0, key::kF10}},
    {"AltF10", {0, key::kAltF10}},
    {"Up", {0, key::kUp}},
    {"Down", {0, key::kDown}},
    {"Left", {0, key::kLeft}},
    {"Right", {0, key::kRight}},
    {"Home", {0, key::kHome}},
    {"End", {0, key::kEnd}},
    {"PgUp", {0, key::kPgUp}},
    {"PgDn", {0, key::kPgDn}},
    {"Ins", {0, key::kInsert}},
    {"Del", {0, key::kDelete}},
    {"Enter", {key::kEnter, 0}},
    {"Esc", {key::kEsc, 0}},
    {"Tab", {key::kTab, 0}},
    {"Backspace", {key::kBackspace, 0}},
    {"Space", {key::kSpace, 0}},
    {"lt", {'<', 0}},
};

// Thrown through the program when it waits for a key the script does not have, and when it
// ends itself; caught only by Headless::run.
struct ScriptEnded {};
struct ProgramEnded {
  int code;
};

std::string hex_byte(Byte b) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {kDigits[b >> 4], kDigits[b & 15]};
}

// "AltA" … "AltZ": Alt+letter, 0 and the letter key's scan code.
bool alt_letter(std::string_view name, std::vector<KeyCode>& keys) {
  // The range test must precede the scan lookup, whose result is dereferenced without a test of
  // its own.
  if (name.size() != 4 || !name.starts_with("Alt") || name[3] < 'A' || name[3] > 'Z') return false;
  keys.push_back(KeyCode{0, *key::alt_letter_scan(name[3])});
  return true;
}

}  // namespace

std::vector<KeyCode> parse_keys(std::string_view script) {
  std::vector<KeyCode> keys;
  // The header has no step: a named key sets i past its '>', and decoding a character moves i past
  // its bytes.
  for (std::size_t i = 0; i < script.size();) {
    if (script[i] == '<') {
      const std::size_t close = script.find('>', i);
      if (close == std::string_view::npos)
        throw std::invalid_argument("unclosed key name in script");
      // For "<Up>" at i = 0, close is 3, the name is the 2 characters from 1, and i becomes 4.
      const std::string_view name = script.substr(i + 1, close - i - 1);
      bool found = false;
      for (const NamedKey& k : kNamedKeys) {
        if (k.name == name) {
          keys.push_back(k.code);
          found = true;
          break;
        }
      }
      if (!found) found = alt_letter(name, keys);
      if (!found) throw std::invalid_argument("unknown key name <" + std::string(name) + ">");
      i = close + 1;
      continue;
    }
    // A '>' without a '<' before it arrives here and is typed as an ordinary character.
    const char32_t c = cp866_detail::next_code_point(script, i);
    const auto b = unicode_to_cp866(c);
    if (!b) throw std::invalid_argument("script character outside CP866");
    keys.push_back(KeyCode{*b, 0});
  }
  return keys;
}

std::string Screen::line(int row) const {
  return text(1, row, kScreenColumns);
}

std::vector<std::string> Screen::lines() const {
  std::vector<std::string> out;
  for (int r = 1; r <= kScreenRows; ++r) out.push_back(line(r));
  return out;
}

std::string Screen::text(int column, int row, int length) const {
  std::string out;
  // Stops at the right edge: column 78 with length 10 gives the 3 characters of columns 78 to 80.
  // Column and row count from 1.
  for (int c = column; c < column + length && c <= kScreenColumns; ++c)
    append_utf8(out, cp866_glyph(character(c, row)));
  return out;
}

std::string Screen::attribute_dump() const {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) out += hex_byte(attribute(c, r));
    out += '\n';
  }
  return out;
}

std::string Screen::dump() const {
  std::ostringstream out;
  out << "cursor " << cursor_column << "," << cursor_row
      << (cursor_visible ? " visible" : " hidden") << '\n';
  for (int r = 1; r <= kScreenRows; ++r) {
    char number[8];
    std::snprintf(number, sizeof number, "%2d|", r);
    out << number << line(r) << "| ";
    for (int c = 1; c <= kScreenColumns; ++c) out << hex_byte(attribute(c, r));
    out << '\n';
  }
  return out.str();
}

// Reads the console's own page, so no show() is needed first.
Screen snapshot(const Console& console) {
  Screen s;
  const auto cells = console.page(0);
  std::copy(cells.begin(), cells.end(), s.cells.begin());
  const ScreenView v = console.view();
  s.cursor_column = v.cursor_column;
  s.cursor_row = v.cursor_row;
  s.cursor_visible = v.cursor_visible;
  return s;
}

Headless::Headless(std::string_view script) {
  type(script);
}

void Headless::type(std::string_view script) {
  // The whole script is parsed before the first key is queued, so a bad script throws and leaves
  // the queue as it was.
  for (const KeyCode& k : parse_keys(script)) keys_.push_back(k);
}

void Headless::show(const ScreenView& view) {
  std::copy(view.cells, view.cells + kPageBytes, last_shown_.cells.begin());
  last_shown_.cursor_column = view.cursor_column;
  last_shown_.cursor_row = view.cursor_row;
  last_shown_.cursor_visible = view.cursor_visible;
}

KeyCode Headless::next_key() {
  // Filed before the queue is tested, so the wait that ends the script is recorded too. The size
  // is now one more than this wait's number: at the first wait it is 1 and actions for wait 0 run.
  // An action may type() keys, which are seen below, but must not call at_key_wait(), which would
  // change the vector being walked.
  waits_.push_back(last_shown_);
  for (const auto& [wait, action] : actions_)
    if (wait + 1 == waits_.size()) action();
  if (recording_pictures_) {
    // The result is dropped on purpose: last_picture_ still holds the picture when the DOT text is
    // unchanged, so every recorded wait gets a full entry.
    if (picture_source_) changed_picture(picture_source_, last_picture_);
    pictures_.resize(waits_.size() - 1);  // the waits before the recording began
    pictures_.push_back(picture_source_ ? last_picture_ : std::nullopt);
  }
  if (keys_.empty()) throw ScriptEnded{};
  const KeyCode k = keys_.front();
  keys_.pop_front();
  return k;
}

int Headless::run_shell() {
  ++shells_run_;
  return shell();
}

void Headless::end_program(int code) {
  // Unwinding destroys the program's locals; the type is not a std::exception, so handlers for
  // those do not stop it.
  throw ProgramEnded{code};
}

// A program that simply returns leaves both result fields unset; any other exception passes on to
// the caller.
RunResult Headless::run(Console& console, const std::function<void(Console&)>& program) {
  RunResult result;
  try {
    program(console);
  } catch (const ScriptEnded&) {
    result.script_ended = true;
  } catch (const ProgramEnded& ended) {
    result.exit_code = ended.code;
  }
  return result;
}

FileSizeLimit::FileSizeLimit(unsigned long long limit) {
  rlimit l{};
  if (getrlimit(RLIMIT_FSIZE, &l) != 0) throw std::runtime_error("cannot read the file-size limit");
  saved_limit_ = l.rlim_cur;
  // The signal is ignored before the limit drops, and the destructor raises the limit before
  // restoring the handler, so no write in between can kill the process. Only the soft limit
  // changes, which lets the destructor raise it again without privileges.
  saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
  l.rlim_cur = limit;
  if (setrlimit(RLIMIT_FSIZE, &l) != 0) throw std::runtime_error("cannot limit file sizes");
}

FileSizeLimit::~FileSizeLimit() {
  rlimit l{};
  getrlimit(RLIMIT_FSIZE, &l);
  l.rlim_cur = saved_limit_;
  setrlimit(RLIMIT_FSIZE, &l);
  std::signal(SIGXFSZ, saved_handler_);
}

ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "lab-test-XXXXXX").string();
  // mkdtemp() replaces the X's in place, so pattern then holds the real name.
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ec;
  // Leaves the directory before deleting it; the error codes keep the destructor from throwing.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

void ScratchDirectory::write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ScratchDirectory::write_huge(const std::string& name, std::string_view head,
                                  std::uintmax_t size, std::string_view tail) const {
  write(name, head);
  // write() has closed the file, so the head is in place before it is extended. Size counts the
  // head but not the tail: head "ab", size 10 and tail "c" give 11 bytes.
  std::filesystem::resize_file(path_ / name, size);
  std::ofstream out(path_ / name, std::ios::binary | std::ios::app);
  out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
}

// A file that cannot be opened gives nullopt, an empty one an empty string.
std::optional<std::string> ScratchDirectory::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace platform
