/*
 * Converts text between CP866 and UTF-8 at run time, one code point at a time, through the
 * header's table. One direction looks up each byte and appends its UTF-8 form; the other decodes
 * and searches the table in reverse. The strict sequence check stands apart: decoding here uses
 * the header's more lenient decoder.
 */
#include "platform/cp866.hpp"

namespace platform {

std::size_t utf8_sequence_length(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  // Four leads narrow the second byte's range: E0 80 80 would be an overlong U+0000, ED A0 80 the
  // surrogate U+D800.
  unsigned char second_low = 0x80;
  unsigned char second_high = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) second_low = 0xA0;
    if (lead == 0xED) second_high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    const unsigned char low = k == 1 ? second_low : 0x80;
    const unsigned char high = k == 1 ? second_high : 0xBF;
    if (c < low || c > high) return 0;
  }
  return length;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string cp866_to_utf8(std::string_view cp866) {
  std::string out;
  // Only a first guess: Cyrillic letters take two bytes, but 0xC4 becomes three, E2 94 80.
  out.reserve(cp866.size() * 2);
  for (char ch : cp866) append_utf8(out, cp866_to_unicode(static_cast<Byte>(ch)));
  return out;
}

std::string utf8_to_cp866(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // The decoder moves i at least one byte, so the loop ends; malformed input gives U+FFFD, which
    // the table lacks, hence '?'.
    const auto b = unicode_to_cp866(cp866_detail::next_code_point(utf8, i));
    out += b ? static_cast<char>(*b) : '?';
  }
  return out;
}

}  // namespace platform
