// Bytes from a terminal, as anything may send them, through the key decoding of the real
// terminal front end. Decided at once, every byte is used; undecided, what is decided is the
// start of that; fed in pieces that come faster than the Esc delay and then settled, the keys
// are those of the whole decided at once, so a read that splits a sequence never turns its
// rest into stray characters. An ordinary key never carries a scan code.
//
// The first byte chooses the locale (bit 0: UTF-8 or an 8-bit charset with Cyrillic), the
// second how the rest is cut into reads.
#include <cstdint>
#include <string_view>
#include <vector>

#include "proof/fuzzing/expect.hpp"
#include "platform/terminal_keys.hpp"

namespace {

using fuzz::expect;

platform::KeyDecoding decoding_for(std::uint8_t flags) {
  platform::KeyDecoding decoding;
  decoding.utf8 = (flags & 1) == 0;
  if (!decoding.utf8)  // bytes 0xC0-0xFF as А … я, as in CP1251
    for (std::size_t i = 0x40; i < 0x80; ++i) decoding.eight_bit[i] = U'А' + (i - 0x40);
  return decoding;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const platform::KeyDecoding decoding = decoding_for(data[0]);
  const std::size_t piece = data[1] % 7 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

  const platform::DecodedKeys decided = platform::decode_keys(bytes, true, decoding);
  expect(decided.used == bytes.size(), "decided at once, every byte is used");
  for (const platform::KeyCode& k : decided.keys)
    expect(k.ch == 0 || k.scan == 0, "an ordinary key carries no scan code");

  const platform::DecodedKeys waiting = platform::decode_keys(bytes, false, decoding);
  expect(waiting.used <= bytes.size(), "no more bytes used than there are");
  expect(waiting.keys.size() <= decided.keys.size(), "undecided, no more keys");
  for (std::size_t i = 0; i < waiting.keys.size(); ++i)
    expect(waiting.keys[i] == decided.keys[i], "undecided keys start the decided ones");

  platform::KeyReader reader(decoding, 25);
  for (std::size_t at = 0; at < bytes.size(); at += piece) reader.feed(bytes.substr(at, piece), 0);
  reader.tick(25);
  std::vector<platform::KeyCode> read;
  while (reader.has_key()) read.push_back(reader.take());
  expect(!reader.deadline_ms().has_value(), "nothing left waiting once settled");
  expect(read == decided.keys, "pieces faster than the Esc delay decode as the whole");
  return 0;
}
