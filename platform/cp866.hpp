// CP866, the code page of every screen text, file and printout of the package.
//
// Texts live in the source as UTF-8 and become CP866 bytes once, at compile time:
//   constexpr std::string_view kTitle = " Помощь "_cp866;
// A character outside the code page is a compile error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using Byte = std::uint8_t;

namespace cp866_detail {

// Unicode of every CP866 code. Codes 0x00-0x1F and 0x7F stand for themselves, as control
// characters of text; glyph() gives the picture the screen shows for them.
inline constexpr std::array<char16_t, 128> kHigh = {
    u'А', u'Б', u'В', u'Г', u'Д', u'Е', u'Ж', u'З',      u'И', u'Й', u'К', u'Л', u'М', u'Н', u'О',
    u'П', u'Р', u'С', u'Т', u'У', u'Ф', u'Х', u'Ц',      u'Ч', u'Ш', u'Щ', u'Ъ', u'Ы', u'Ь', u'Э',
    u'Ю', u'Я', u'а', u'б', u'в', u'г', u'д', u'е',      u'ж', u'з', u'и', u'й', u'к', u'л', u'м',
    u'н', u'о', u'п', u'░', u'▒', u'▓', u'│', u'┤',      u'╡', u'╢', u'╖', u'╕', u'╣', u'║', u'╗',
    u'╝', u'╜', u'╛', u'┐', u'└', u'┴', u'┬', u'├',      u'─', u'┼', u'╞', u'╟', u'╚', u'╔', u'╩',
    u'╦', u'╠', u'═', u'╬', u'╧', u'╨', u'╤', u'╥',      u'╙', u'╘', u'╒', u'╓', u'╫', u'╪', u'┘',
    u'┌', u'█', u'▄', u'▌', u'▐', u'▀', u'р', u'с',      u'т', u'у', u'ф', u'х', u'ц', u'ч', u'ш',
    u'щ', u'ъ', u'ы', u'ь', u'э', u'ю', u'я', u'Ё',      u'ё', u'Є', u'є', u'Ї', u'ї', u'Ў', u'ў',
    u'°', u'∙', u'·', u'√', u'№', u'¤', u'■', u'\u00A0',
};

// The pictures of the control codes on a DOS screen.
inline constexpr std::array<char16_t, 32> kControlGlyphs = {
    u' ', u'☺', u'☻', u'♥', u'♦', u'♣', u'♠', u'•', u'◘', u'○', u'◙', u'♂', u'♀', u'♪', u'♫', u'☼',
    u'►', u'◄', u'↕', u'‼', u'¶', u'§', u'▬', u'↨', u'↑', u'↓', u'→', u'←', u'∟', u'↔', u'▲', u'▼',
};

constexpr char32_t to_unicode(Byte b) {
  return b < 0x80 ? char32_t{b} : char32_t{kHigh[b - 0x80]};
}

constexpr std::optional<Byte> from_unicode(char32_t c) {
  if (c < 0x80) return static_cast<Byte>(c);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == c) return static_cast<Byte>(0x80 + i);
  return std::nullopt;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Malformed input gives U+FFFD.
constexpr char32_t next_code_point(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i++]);
  int extra = 0;
  char32_t c = lead;
  if (lead >= 0xF0 && lead < 0xF8) {
    extra = 3;
    c = lead & 0x07;
  } else if (lead >= 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if (lead >= 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if (lead >= 0x80) {
    return U'\uFFFD';
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return U'\uFFFD';
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return c;
}

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

template <Utf8Literal S>
consteval std::size_t cp866_length() {
  std::size_t n = 0;
  for (std::size_t i = 0; i < S.view().size(); ++n) next_code_point(S.view(), i);
  return n;
}

template <std::size_t N>
struct Cp866Text {
  char bytes[N + 1]{};
};

template <Utf8Literal S>
consteval Cp866Text<cp866_length<S>()> convert() {
  Cp866Text<cp866_length<S>()> out{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < S.view().size();) {
    const auto b = from_unicode(next_code_point(S.view(), i));
    if (!b) throw "character outside CP866";  // stops compilation
    out.bytes[n++] = static_cast<char>(*b);
  }
  return out;
}

template <Utf8Literal S>
inline constexpr auto kConverted = convert<S>();

}  // namespace cp866_detail

// A UTF-8 literal as CP866 bytes, converted at compile time.
template <cp866_detail::Utf8Literal S>
consteval std::string_view operator""_cp866() {
  return {cp866_detail::kConverted<S>.bytes, cp866_detail::cp866_length<S>()};
}

// The Unicode character of a CP866 byte (control codes stand for themselves).
constexpr char32_t cp866_to_unicode(Byte b) {
  return cp866_detail::to_unicode(b);
}
// The CP866 byte of a Unicode character, if the code page has it.
constexpr std::optional<Byte> unicode_to_cp866(char32_t c) {
  return cp866_detail::from_unicode(c);
}
// The picture of a byte on the DOS text screen: as cp866_to_unicode, but control codes as their
// glyphs and 0x7F as a house.
constexpr char32_t cp866_glyph(Byte b) {
  if (b < 0x20) return cp866_detail::kControlGlyphs[b];
  if (b == 0x7F) return U'⌂';
  return cp866_to_unicode(b);
}

// The length of the well-formed UTF-8 sequence that starts at text[i] (1 for ASCII), or 0 when
// it is malformed: overlong, a surrogate, past U+10FFFF or cut short.
std::size_t utf8_sequence_length(std::string_view text, std::size_t i);
// Appends the UTF-8 form of c to out.
void append_utf8(std::string& out, char32_t c);
// CP866 text as UTF-8.
std::string cp866_to_utf8(std::string_view cp866);
// UTF-8 text as CP866; characters outside the code page become '?'.
std::string utf8_to_cp866(std::string_view utf8);

}  // namespace platform
