#include "platform/web_keys.hpp"

#include <array>

#include "platform/console.hpp"

namespace platform {
namespace {

struct NamedWebKey {
  std::string_view key;
  KeyCode code;
};

KeyCode ext(Byte scan) {
  return KeyCode{0, scan};
}

// KeyboardEvent.key of the named keys every browser reports, the keypad's included (with Num
// Lock off its keys are the arrows, Home, ... under these same names).
constexpr std::array<NamedWebKey, 22> kNamedKeys = {{
    {"F1", {0, key::kF1}},          {"F2", {0, key::kF2}},
    {"F3", {0, key::kF3}},          {"F4", {0, key::kF4}},
    {"F5", {0, key::kF5}},          {"F6", {0, key::kF6}},
    {"F7", {0, key::kF7}},          {"F8", {0, key::kF8}},
    {"F9", {0, key::kF9}},          {"F10", {0, key::kF10}},
    {"ArrowUp", {0, key::kUp}},     {"ArrowDown", {0, key::kDown}},
    {"ArrowLeft", {0, key::kLeft}}, {"ArrowRight", {0, key::kRight}},
    {"Home", {0, key::kHome}},      {"End", {0, key::kEnd}},
    {"PageUp", {0, key::kPgUp}},    {"PageDown", {0, key::kPgDn}},
    {"Insert", {0, key::kInsert}},  {"Delete", {0, key::kDelete}},
    {"Enter", {key::kEnter, 0}},    {"Escape", {key::kEsc, 0}},
}};

std::optional<KeyCode> named_key(std::string_view name) {
  for (const NamedWebKey& k : kNamedKeys)
    if (k.key == name) return k.code;
  if (name == "Backspace") return KeyCode{key::kBackspace, 0};
  if (name == "Tab") return KeyCode{key::kTab, 0};
  return std::nullopt;
}

// The one character of a key's text, or nothing when the text is longer (a named key).
std::optional<char32_t> single_character(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t i = 0;
  const char32_t c = cp866_detail::next_code_point(text, i);
  if (i != text.size() || c == U'\uFFFD') return std::nullopt;
  return c;
}

// The Latin letter of a "KeyA" … "KeyZ" place, or the digit of "Digit0" … "Digit9".
std::optional<char> place(std::string_view code, std::string_view prefix) {
  if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) return std::nullopt;
  return code.back();
}

std::optional<KeyCode> with_alt(const WebKeyEvent& event) {
  if (event.key == "F10") return ext(key::kAltF10);
  if (const auto digit = place(event.code, "Digit")) {
    const int n = *digit == '0' ? 10 : *digit - '0';
    return ext(static_cast<Byte>(key::kF1 + n - 1));
  }
  if (const auto letter = place(event.code, "Key"))
    if (const auto scan = key::alt_letter_scan(*letter)) return ext(*scan);
  return std::nullopt;
}

std::optional<KeyCode> with_ctrl(const WebKeyEvent& event) {
  if (const auto letter = place(event.code, "Key"); letter && *letter >= 'A' && *letter <= 'Z')
    return KeyCode{static_cast<Byte>(*letter - 'A' + 1), 0};
  return std::nullopt;
}

std::optional<KeyCode> character(char32_t c) {
  if (c < 0x20 || c == 0x7F) return std::nullopt;
  if (const auto b = unicode_to_cp866(c)) return KeyCode{*b, 0};
  return std::nullopt;
}

}  // namespace

std::optional<KeyCode> web_key(const WebKeyEvent& event) {
  const std::optional<char32_t> typed = single_character(event.key);
  if (event.ctrl && event.alt) {
    if (typed) return character(*typed);
    return std::nullopt;
  }
  if (event.alt) return with_alt(event);
  if (event.ctrl) return with_ctrl(event);
  if (typed) return character(*typed);
  return named_key(event.key);
}

}  // namespace platform
