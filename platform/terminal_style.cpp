#include "platform/terminal_style.hpp"

#include <string_view>

namespace platform {
namespace {

// How light each DOS colour looks, for choosing reverse video on a monochrome terminal.
constexpr std::array<int, 16> kLightness = {0, 1, 4, 5, 2, 3, 4, 7, 4, 5, 8, 9, 6, 7, 9, 10};

// How much lighter than its background a bright foreground must be to be shown in bold on a
// monochrome terminal: white or yellow on black, blue or red stand out; a light colour on a
// middling one (the menu bar's pattern, light cyan on magenta) does not, and stays plain beside
// the bar's entries, white on black.
constexpr int kBoldContrast = 7;

// Glyph groups and their stand-ins (acsc code, ASCII).
struct StandInRow {
  std::u32string_view glyphs;
  StandIn stand_in;
};

constexpr std::array<StandInRow, 23> kStandIns = {{
    {U"░▒▓", {'a', '#'}},       {U"│║", {'x', '|'}},
    {U"─═", {'q', '-'}},        {U"┤╡╢╣", {'u', '+'}},
    {U"├╞╟╠", {'t', '+'}},      {U"┴╧╨╩", {'v', '+'}},
    {U"┬╤╥╦", {'w', '+'}},      {U"┼╪╫╬", {'n', '+'}},
    {U"┐╗╖╕", {'k', '+'}},      {U"└╚╙╘", {'m', '+'}},
    {U"┘╝╜╛", {'j', '+'}},      {U"┌╔╓╒", {'l', '+'}},
    {U"█▄▀▌▐■", {'0', '#'}},    {U"°", {'f', 'o'}},
    {U"∙·•", {'~', '.'}},       {U"♦", {'`', '*'}},
    {U"↑▲", {'-', '^'}},        {U"↓▼", {'.', 'v'}},
    {U"→►", {'+', '>'}},        {U"←◄", {',', '<'}},
    {U"\u00A0", {0, ' '}},      {U"☺☻♥♣♠◘○◙♂♀♪♫☼¤", {0, '*'}},
    {U"↕↨↔‼¶§▬∟⌂√№", {0, '!'}},
}};

}  // namespace

CellStyle cell_style(Byte attribute, ColourDepth depth) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  CellStyle style;
  style.blink = (attribute & 0x80) != 0;
  switch (depth) {
    case ColourDepth::kSixteen:
      style.foreground = kCursesColourOfDos[foreground & 7] + (foreground & 8);
      style.background = kCursesColourOfDos[background];
      break;
    case ColourDepth::kEight:
      style.foreground = kCursesColourOfDos[foreground & 7];
      style.background = kCursesColourOfDos[background];
      style.bold = (foreground & 8) != 0;
      break;
    case ColourDepth::kMonochrome:
      style.foreground = style.background = -1;
      style.reverse = kLightness[background] > kLightness[foreground];
      style.bold = !style.reverse && (foreground & 8) != 0 &&
                   kLightness[foreground] - kLightness[background] >= kBoldContrast;
      break;
  }
  return style;
}

ColourPairs::ColourPairs(int pair_count) : pair_count_(pair_count) {}

ColourPairs::Choice ColourPairs::pair_for(int foreground, int background) {
  if (foreground == kCursesColourOfDos[7] && background == 0) return {};
  for (const Pair& p : pairs_)
    if (p.foreground == foreground && p.background == background) return {p.number, false, false};
  const int number = used() + 1;
  if (number < pair_count_) {
    pairs_.push_back(Pair{foreground, background, number});
    return {number, true, false};
  }
  const int base = foreground & 7;
  if (base != foreground) {
    if (base == kCursesColourOfDos[7] && background == 0) return {0, false, true};
    for (const Pair& p : pairs_)
      if (p.foreground == base && p.background == background) return {p.number, false, true};
  }
  for (const Pair& p : pairs_)
    if (p.background == background) return {p.number, false, false};
  return {};
}

StandIn stand_in(Byte cp866) {
  const char32_t glyph = cp866_glyph(cp866);
  if (glyph < 0x7F) return StandIn{0, static_cast<char>(glyph)};
  for (const StandInRow& row : kStandIns)
    if (row.glyphs.find(glyph) != std::u32string_view::npos) return row.stand_in;
  return StandIn{};  // Cyrillic letters and the rest
}

}  // namespace platform
