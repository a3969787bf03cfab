#include "platform/terminal_keys.hpp"

#include <algorithm>

#include "platform/console.hpp"

namespace platform {
namespace {

constexpr char kEsc = '\x1b';

KeyCode ext(Byte scan) {
  return KeyCode{0, scan};
}

// Sequences per key, and which terminals send them. tmux and screen send what their terminfo
// entries (screen, tmux) say, which is mostly the xterm set with Home/End as in the Linux
// console. Arrows come in both cursor-key modes ("\e[A" normal, "\eOA" application).
struct KeyRow {
  KeyCode key;
  std::vector<std::string_view> sequences;
};

const std::vector<KeyRow>& key_rows() {
  static const std::vector<KeyRow> rows = {
      // F1-F4: xterm, VTE, Konsole, tmux, screen "\eOP"; rxvt, PuTTY "\e[11~"; Linux "\e[[A".
      {ext(key::kF1), {"\x1bOP", "\x1b[11~", "\x1b[[A"}},
      {ext(key::kF2), {"\x1bOQ", "\x1b[12~", "\x1b[[B"}},
      {ext(key::kF3), {"\x1bOR", "\x1b[13~", "\x1b[[C"}},
      {ext(key::kF4), {"\x1bOS", "\x1b[14~", "\x1b[[D"}},
      // F5: "\e[15~" everywhere but the Linux console.
      {ext(key::kF5), {"\x1b[15~", "\x1b[[E"}},
      // F6-F10: the same on every terminal.
      {ext(key::kF6), {"\x1b[17~"}},
      {ext(key::kF7), {"\x1b[18~"}},
      {ext(key::kF8), {"\x1b[19~"}},
      {ext(key::kF9), {"\x1b[20~"}},
      {ext(key::kF10), {"\x1b[21~"}},
      // Alt+F10: xterm, VTE, Konsole and tmux "\e[21;3~" (no terminfo entry has it); rxvt and
      // terminals sending Alt as an Esc prefix "\e\e[21~". The Linux console keeps Alt+Fn for
      // switching consoles.
      {ext(key::kAltF10), {"\x1b[21;3~", "\x1b\x1b[21~"}},
      {ext(key::kUp), {"\x1b[A", "\x1bOA"}},
      {ext(key::kDown), {"\x1b[B", "\x1bOB"}},
      {ext(key::kRight), {"\x1b[C", "\x1bOC"}},
      {ext(key::kLeft), {"\x1b[D", "\x1bOD"}},
      // Home/End: xterm, VTE "\e[H" / "\eOH"; Linux, screen, tmux, PuTTY "\e[1~"; rxvt "\e[7~".
      {ext(key::kHome), {"\x1b[H", "\x1bOH", "\x1b[1~", "\x1b[7~"}},
      {ext(key::kEnd), {"\x1b[F", "\x1bOF", "\x1b[4~", "\x1b[8~"}},
      {ext(key::kInsert), {"\x1b[2~"}},
      {ext(key::kDelete), {"\x1b[3~"}},
      {ext(key::kPgUp), {"\x1b[5~"}},
      {ext(key::kPgDn), {"\x1b[6~"}},
      // Enter of the keypad in application mode (xterm, VTE).
      {KeyCode{key::kEnter, 0}, {"\x1bOM"}},
      // Alt+1 ... Alt+9, Alt+0 (Esc, then the digit) stand for F1 ... F10, for terminals that keep
      // F1 (help) or F10 (menu) for themselves.
      {ext(key::kF1),
       {"\x1b"
        "1"}},
      {ext(key::kF2),
       {"\x1b"
        "2"}},
      {ext(key::kF3),
       {"\x1b"
        "3"}},
      {ext(key::kF4),
       {"\x1b"
        "4"}},
      {ext(key::kF5),
       {"\x1b"
        "5"}},
      {ext(key::kF6),
       {"\x1b"
        "6"}},
      {ext(key::kF7),
       {"\x1b"
        "7"}},
      {ext(key::kF8),
       {"\x1b"
        "8"}},
      {ext(key::kF9),
       {"\x1b"
        "9"}},
      {ext(key::kF10),
       {"\x1b"
        "0"}},
  };
  return rows;
}

// Alt+letter: terminals send Esc and the letter, in either case. All but "\eO" are in the table:
// it starts the SS3 sequences, so Alt+Shift+O is known only once nothing more came (see
// decode_escape).
void add_alt_letters(std::vector<KeySequence>& out) {
  for (char c = 'a'; c <= 'z'; ++c) {
    out.push_back(KeySequence{std::string{kEsc, c}, ext(*key::alt_letter_scan(c))});
    const char upper = static_cast<char>(c - 'a' + 'A');
    if (upper != 'O')
      out.push_back(KeySequence{std::string{kEsc, upper}, ext(*key::alt_letter_scan(c))});
  }
}

// The length of the escape sequence at the start of s (s[0] is Esc): CSI "\e[" parameters and a
// final byte (the Linux console's "\e[[" takes one more byte), SS3 "\eO" and one byte. Empty when
// the sequence is not complete yet; 0 when s does not start a sequence.
std::optional<std::size_t> sequence_length(std::string_view s) {
  if (s.size() < 2) return std::nullopt;
  if (s[1] == 'O') {
    if (s.size() < 3) return std::nullopt;
    return 3;
  }
  if (s[1] != '[') return 0;
  std::size_t i = 2;
  if (i < s.size() && s[i] == '[') {
    if (s.size() < 4) return std::nullopt;
    return 4;
  }
  for (; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x40 && c <= 0x7E) return i + 1;
    if (c < 0x20 || c > 0x3F) return i;  // not a sequence byte: what came so far is dropped
  }
  return std::nullopt;
}

// The number of bytes of the UTF-8 character led by b (0: not a lead byte).
std::size_t utf8_length(unsigned char b) {
  if (b >= 0xC2 && b < 0xE0) return 2;
  if (b >= 0xE0 && b < 0xF0) return 3;
  if (b >= 0xF0 && b < 0xF5) return 4;
  return 0;
}

std::optional<KeyCode> character_key(char32_t c) {
  const auto b = unicode_to_cp866(c);
  if (!b || *b < 0x80) return std::nullopt;  // outside CP866, or an overlong ASCII
  return KeyCode{*b, 0};
}

// A plain byte below 0x80: printable ASCII as itself, the DOS control keys as DOS has them.
std::optional<KeyCode> ascii_key(unsigned char b) {
  switch (b) {
    case 0:
      return std::nullopt;  // Ctrl+Space: no DOS character
    case 8:
    case 127:
      return KeyCode{key::kBackspace, 0};
    case 10:
    case 13:
      return KeyCode{key::kEnter, 0};  // Enter arrives as CR or LF depending on the tty
    default:
      return KeyCode{b, 0};  // printable, Tab, and Ctrl+letters as their DOS codes
  }
}

// Decodes the escape at the start of s. Returns the bytes used (0: wait for more).
std::size_t decode_escape(std::string_view s, bool settled, const KeyDecoding& decoding,
                          std::vector<KeyCode>& keys) {
  const KeySequence* best = nullptr;
  bool longer_possible = false;
  for (const KeySequence& seq : decoding.sequences) {
    if (s.starts_with(seq.bytes)) {
      if (best == nullptr || seq.bytes.size() > best->bytes.size()) best = &seq;
    } else if (seq.bytes.starts_with(s)) {
      longer_possible = true;
    }
  }
  if (longer_possible && !settled) return 0;
  if (best != nullptr) {
    keys.push_back(best->key);
    return best->bytes.size();
  }
  const auto length = sequence_length(s);
  if (length && *length > 0) return *length;  // a sequence of a key DOS does not have: dropped
  if (!length && !settled) return 0;
  if (!length && s.size() > 2) return s.size();   // a sequence cut short: dropped
  if (!length && s.size() == 2 && s[1] == 'O') {  // "\eO" and nothing more: Alt+Shift+O
    keys.push_back(ext(*key::alt_letter_scan('O')));
    return 2;
  }
  keys.push_back(KeyCode{key::kEsc, 0});  // a plain Esc; what follows is decoded on its own
  return 1;
}

// Decodes the character at the start of s. Returns the bytes used (0: wait for more).
std::size_t decode_character(std::string_view s, bool settled, const KeyDecoding& decoding,
                             std::vector<KeyCode>& keys) {
  const auto lead = static_cast<unsigned char>(s[0]);
  if (lead < 0x80) {
    if (const auto k = ascii_key(lead)) keys.push_back(*k);
    return 1;
  }
  if (!decoding.utf8) {
    if (const char32_t c = decoding.eight_bit[lead - 0x80]; c != 0)
      if (const auto k = character_key(c)) keys.push_back(*k);
    return 1;
  }
  const std::size_t length = utf8_length(lead);
  if (length == 0) return 1;  // a stray continuation byte: dropped
  if (s.size() < length) return settled ? s.size() : 0;
  std::size_t i = 0;
  const char32_t c = cp866_detail::next_code_point(s.substr(0, length), i);
  if (i == length && c != U'\uFFFD')
    if (const auto k = character_key(c)) keys.push_back(*k);
  return i;
}

}  // namespace

const std::vector<KeySequence>& standard_key_sequences() {
  static const std::vector<KeySequence> sequences = [] {
    std::vector<KeySequence> out;
    for (const KeyRow& row : key_rows())
      for (std::string_view bytes : row.sequences)
        out.push_back(KeySequence{std::string(bytes), row.key});
    add_alt_letters(out);
    return out;
  }();
  return sequences;
}

DecodedKeys decode_keys(std::string_view bytes, bool settled, const KeyDecoding& decoding) {
  DecodedKeys out;
  while (out.used < bytes.size()) {
    const std::string_view rest = bytes.substr(out.used);
    const std::size_t n = rest[0] == kEsc ? decode_escape(rest, settled, decoding, out.keys)
                                          : decode_character(rest, settled, decoding, out.keys);
    if (n == 0) break;
    out.used += n;
  }
  return out;
}

KeyReader::KeyReader(KeyDecoding decoding, int esc_delay_ms)
    : decoding_(std::move(decoding)), esc_delay_ms_(std::max(esc_delay_ms, 0)) {}

void KeyReader::feed(std::string_view bytes, long long now_ms) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  last_byte_ms_ = now_ms;
  decode(false);
}

void KeyReader::tick(long long now_ms) {
  if (!pending_.empty() && now_ms - last_byte_ms_ >= esc_delay_ms_) decode(true);
}

std::optional<long long> KeyReader::deadline_ms() const {
  if (pending_.empty()) return std::nullopt;
  return last_byte_ms_ + esc_delay_ms_;
}

KeyCode KeyReader::take() {
  const KeyCode k = keys_.front();
  keys_.pop_front();
  return k;
}

void KeyReader::decode(bool settled) {
  const DecodedKeys decoded = decode_keys(pending_, settled, decoding_);
  keys_.insert(keys_.end(), decoded.keys.begin(), decoded.keys.end());
  pending_.erase(0, decoded.used);
}

}  // namespace platform
