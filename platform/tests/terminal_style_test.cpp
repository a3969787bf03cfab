// How attributes and glyphs look on terminals of every kind, and colour pairs running out.
#include "platform/terminal_style.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace platform {
namespace {

constexpr int kBlack = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kCyan = 6, kWhite = 7;

TEST(TerminalStyle, SixteenColoursShowBrightForegroundsAsThemselves) {
  EXPECT_EQ(cell_style(0x1F, ColourDepth::kSixteen), (CellStyle{kWhite + 8, kBlue}));
  EXPECT_EQ(cell_style(0x07, ColourDepth::kSixteen), (CellStyle{kWhite, kBlack}));
  EXPECT_EQ(cell_style(0x4E, ColourDepth::kSixteen), (CellStyle{kYellow + 8, kRed}));
  EXPECT_EQ(cell_style(0x06, ColourDepth::kSixteen), (CellStyle{kYellow, kBlack}));  // brown
  EXPECT_EQ(cell_style(0x08, ColourDepth::kSixteen), (CellStyle{kBlack + 8, kBlack}));
}

TEST(TerminalStyle, EightColoursShowBrightForegroundsBold) {
  EXPECT_EQ(cell_style(0x1F, ColourDepth::kEight), (CellStyle{kWhite, kBlue, true}));
  EXPECT_EQ(cell_style(0x3A, ColourDepth::kEight), (CellStyle{kGreen, kCyan, true}));
  EXPECT_EQ(cell_style(0x17, ColourDepth::kEight), (CellStyle{kWhite, kBlue, false}));
}

TEST(TerminalStyle, BlinkIsBlinkAndNeverABrightBackground) {
  for (ColourDepth depth : {ColourDepth::kSixteen, ColourDepth::kEight, ColourDepth::kMonochrome}) {
    const CellStyle blinking = cell_style(0x9E, depth);
    CellStyle steady = cell_style(0x1E, depth);
    steady.blink = true;
    EXPECT_EQ(blinking, steady);
  }
  EXPECT_EQ(cell_style(0x80, ColourDepth::kSixteen),
            (CellStyle{kBlack, kBlack, false, false, true}));
}

TEST(TerminalStyle, MonochromeUsesReverseForLightBackgrounds) {
  const auto mono = [](Byte a) { return cell_style(a, ColourDepth::kMonochrome); };
  EXPECT_TRUE(mono(0x30).reverse);   // black on cyan: a menu bar
  EXPECT_TRUE(mono(0x70).reverse);   // black on light grey
  EXPECT_TRUE(mono(0x71).reverse);   // blue on light grey
  EXPECT_FALSE(mono(0x07).reverse);  // light grey on black
  EXPECT_FALSE(mono(0x1F).reverse);  // white on blue
  EXPECT_TRUE(mono(0x1F).bold);
  EXPECT_FALSE(mono(0x17).bold);
  EXPECT_FALSE(mono(0x7F).reverse);  // white on light grey: foreground still lighter
}

// The menu bar of the menu shell: entries white on black, the fill light cyan on magenta, the
// highlight black on light grey. Each looks different from its neighbour.
TEST(TerminalStyle, MonochromeBarsShowEntriesApartFromFillAndHighlight) {
  struct Case {
    Byte attribute;
    bool bold, reverse;
  };
  const std::vector<Case> cases = {
      {0x0F, true, false},   // an entry
      {0x5B, false, false},  // the fill
      {0x70, false, true},   // the highlight
      {0x07, false, false},  // vs1emu's entries
      {0x4F, true, false},   // white on red
      {0x1E, true, false},   // yellow on blue
      {0x3B, false, false},  // light cyan on cyan
  };
  for (const Case& c : cases) {
    const CellStyle style = cell_style(c.attribute, ColourDepth::kMonochrome);
    EXPECT_EQ(style.bold, c.bold) << int{c.attribute};
    EXPECT_EQ(style.reverse, c.reverse) << int{c.attribute};
  }
}

TEST(TerminalStyle, PairsAreGivenOutAsCombinationsAppear) {
  ColourPairs pairs(64);
  EXPECT_EQ(pairs.pair_for(kWhite, kBlack).pair, 0) << "pair 0: light grey on black";
  const auto first = pairs.pair_for(kWhite + 8, kBlue);
  EXPECT_EQ(first.pair, 1);
  EXPECT_TRUE(first.is_new);
  const auto again = pairs.pair_for(kWhite + 8, kBlue);
  EXPECT_EQ(again.pair, 1);
  EXPECT_FALSE(again.is_new);
  EXPECT_EQ(pairs.pair_for(kBlack, kCyan).pair, 2);
  EXPECT_EQ(pairs.used(), 2);
}

TEST(TerminalStyle, RunningOutOfPairsFallsBackToTheNearestPair) {
  ColourPairs pairs(64);  // 63 to give out, for 16 x 8 combinations
  std::set<int> numbers;
  for (int background = 0; background < 8; ++background)
    for (int foreground = 0; foreground < 16; ++foreground) {
      const auto choice = pairs.pair_for(foreground, background);
      EXPECT_GE(choice.pair, 0);
      EXPECT_LT(choice.pair, 64);
      if (choice.is_new) {
        EXPECT_TRUE(numbers.insert(choice.pair).second);
      }
    }
  EXPECT_EQ(pairs.used(), 63);
}

TEST(TerminalStyle, TheFallbackIsTheBaseColourMadeBoldElseTheSameBackground) {
  ColourPairs pairs(4);  // room for three
  EXPECT_TRUE(pairs.pair_for(kRed, kBlue).is_new);
  EXPECT_TRUE(pairs.pair_for(kGreen, kBlue).is_new);
  EXPECT_TRUE(pairs.pair_for(kYellow, kBlue).is_new);
  const auto bright_red = pairs.pair_for(kRed + 8, kBlue);
  EXPECT_EQ(bright_red.pair, 1);
  EXPECT_FALSE(bright_red.is_new);
  EXPECT_TRUE(bright_red.add_bold);
  const auto cyan = pairs.pair_for(kCyan, kBlue);
  EXPECT_EQ(cyan.pair, 1);
  EXPECT_FALSE(cyan.add_bold);
  const auto bright_white = pairs.pair_for(kWhite + 8, kBlack);
  EXPECT_EQ(bright_white.pair, 0);
  EXPECT_TRUE(bright_white.add_bold);
  EXPECT_EQ(pairs.pair_for(kRed, kCyan).pair, 0) << "nothing near: pair 0";
}

TEST(TerminalStyle, NoPairsAtAllMeansPairZero) {
  ColourPairs pairs(1);
  const auto choice = pairs.pair_for(kRed, kBlue);
  EXPECT_EQ(choice.pair, 0);
  EXPECT_FALSE(choice.is_new);
}

TEST(TerminalStyle, StandInsKeepFramesReadable) {
  EXPECT_EQ(stand_in(0xC9), (StandIn{'l', '+'}));  // ╔
  EXPECT_EQ(stand_in(0xDA), (StandIn{'l', '+'}));  // ┌
  EXPECT_EQ(stand_in(0xCD), (StandIn{'q', '-'}));  // ═
  EXPECT_EQ(stand_in(0xB3), (StandIn{'x', '|'}));  // │
  EXPECT_EQ(stand_in(0xC5), (StandIn{'n', '+'}));  // ┼
  EXPECT_EQ(stand_in(0xB1), (StandIn{'a', '#'}));  // ▒
  EXPECT_EQ(stand_in(0xDB), (StandIn{'0', '#'}));  // █
  EXPECT_EQ(stand_in('A'), (StandIn{0, 'A'}));
  EXPECT_EQ(stand_in(0x80), (StandIn{0, '?'}));  // А
  EXPECT_EQ(stand_in(0x00), (StandIn{0, ' '}));
  EXPECT_EQ(stand_in(0xFF), (StandIn{0, ' '}));  // no-break space
}

TEST(TerminalStyle, EveryCodeHasAPrintableStandIn) {
  for (int b = 0; b < 256; ++b) {
    const StandIn s = stand_in(static_cast<Byte>(b));
    EXPECT_GE(s.ascii, ' ') << b;
    EXPECT_LT(s.ascii, 127) << b;
  }
}

}  // namespace
}  // namespace platform
