// Key decoding for the real terminal: the bytes a terminal sends become DOS key codes.
//
// Decoding is data: a table of the escape sequences terminals really send for the keys DOS
// programs use, plus the rules for plain bytes (ASCII, control keys, UTF-8 or an 8-bit locale
// charset turned into CP866). Time is an input: a lone Esc (or the start of a sequence) is only
// decided once the caller says the input has settled, that is, no byte came for the Esc delay.
// Nothing here touches the terminal, so tests drive it byte by byte with a made-up clock.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend.hpp"

namespace platform {

// One escape sequence and the key it stands for.
struct KeySequence {
  std::string bytes;
  KeyCode key;
};

// The sequences xterm, GNOME Terminal (VTE), Konsole, tmux, screen, rxvt and the Linux console
// send for the keys DOS programs use, the Alt+digit stand-ins for F1-F10 among them, and
// Alt+letter (Esc and the letter in either case) as the DOS extended key of that letter.
const std::vector<KeySequence>& standard_key_sequences();

// Everything decoding needs to know about the terminal and the locale.
struct KeyDecoding {
  std::vector<KeySequence> sequences = standard_key_sequences();
  // True when the locale is UTF-8: bytes from 0x80 up form UTF-8 characters. Otherwise each one
  // is a character of the locale's 8-bit charset, given by eight_bit (0: none).
  bool utf8 = true;
  std::array<char32_t, 128> eight_bit{};
};

// What one decoding pass found: the keys, and how many bytes they used up. Bytes left over are
// the start of a sequence or character still arriving.
struct DecodedKeys {
  std::vector<KeyCode> keys;
  std::size_t used = 0;
};

// Decodes as many keys as the bytes hold. With settled false, an incomplete sequence (a lone Esc
// among them) is left waiting; with settled true it is decided now: a lone Esc is the Esc key, a
// broken sequence is dropped. Unknown sequences are dropped whole, never delivered as keys.
DecodedKeys decode_keys(std::string_view bytes, bool settled, const KeyDecoding& decoding);

// The stateful side: collects bytes as they are read and hands out keys, with the Esc delay
// measured on the clock the caller passes in (milliseconds, any origin).
class KeyReader {
 public:
  explicit KeyReader(KeyDecoding decoding = {}, int esc_delay_ms = 25);

  // Bytes read from the terminal at time now_ms.
  void feed(std::string_view bytes, long long now_ms);
  // Decides waiting bytes once the Esc delay has passed since the last byte came.
  void tick(long long now_ms);
  // When tick() will decide the waiting bytes, if any wait.
  std::optional<long long> deadline_ms() const;

  bool has_key() const { return !keys_.empty(); }
  // The oldest decoded key (has_key() must be true).
  KeyCode take();
  int esc_delay_ms() const { return esc_delay_ms_; }

 private:
  void decode(bool settled);

  KeyDecoding decoding_;
  int esc_delay_ms_;
  std::string pending_;
  long long last_byte_ms_ = 0;
  std::deque<KeyCode> keys_;
};

}  // namespace platform
