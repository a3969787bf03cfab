/*
 * Drives the bar and column menus with scripted keys on a headless console and compares the screen
 * with expected rows and attribute runs. A script without Enter ends the run while the menu waits
 * for a key, so the highlight is still showing when the screen is read; with Enter the menu
 * returns and the choice is in MenuState. That state carries the layout, the current item and the
 * redraw flag from one call to the next, which the resume and redraw tests rely on.
 */
#include "toolkit/menus.hpp"

#include <vector>

#include "platform/cp866.hpp"
#include "screen_test.hpp"

namespace toolkit::testing {
namespace {

using platform::operator""_cp866;

// The background is the high digit of an attribute byte, so normal items read as 07 and the
// highlighted one as 70.
const MenuColors kColors{};  // frame 7/0, fill 0/0, normal 7/0, highlight 0/7

// The five 16-character items of a main bar across the screen.
void main_bar(Console& c, MenuState& state) {
  // Five items of 16 characters with no margin or gap fill the 80 columns exactly. Style 2 leaves
  // out the frame, whose top edge would fall on row 0.
  bar_menu(c, 1, 1,
           {"   Помощь       "_cp866, "   Редактор     "_cp866, "   Обработка    "_cp866,
            "   Печать       "_cp866, "   Выход        "_cp866},
           0, 0, 2, kColors, state);
}

// A pull-down of five 11-character items at (4, 2).
void pull_down(Console& c, MenuState& state) {
  // Width 10 makes the inside columns 4 to 14, the eleven cells of an item; the frame stands at
  // columns 3 and 15.
  column_menu(c, 4, 2, {" Item one  ", " Item two  ", " Item three", " Item four ", " Item five "},
              1, 0, 10, 0, kColors, state);
}

class MenuTest : public ScreenTest {
 protected:
  // Starts with redraw true, so a test's first menu call lays out and draws.
  MenuState state;
  void run(const char* keys, void (*menu)(Console&, MenuState&)) {
    m.frontend.type(keys);
    m.run([&](Console& console) { menu(console, state); });
  }
  // The screen the menu showed before reading its n-th key (0-based).
  const Screen& at_key(std::size_t n) const { return m.frontend.screens_at_key_waits().at(n); }
};

TEST_F(MenuTest, MainBarLaysOutItemsAcrossTheTopRowWithoutAFrame) {
  fill_page_with('.');
  run("", main_bar);
  const Screen s = screen();
  EXPECT_EQ(s.line(1),
            "   Помощь          Редактор        Обработка       Печать          Выход        ");
  EXPECT_EQ(attributes(s, 1, 1, 80), attribute_run(0x70, 16) + attribute_run(0x07, 64));
  EXPECT_EQ(s.line(2), repeat(".", 80));  // no frame, nothing below the bar
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(state.items[static_cast<std::size_t>(i)].position, 1 + 16 * (i - 1));
  EXPECT_EQ(state.current, 1);
  EXPECT_FALSE(state.redraw);
}

TEST_F(MenuTest, BarFillIsBlankInTheFillColoursOverTheWholeInside) {
  fill_page_with('.');
  m.frontend.type("");
  MenuColors colors = kColors;
  colors.fill_bg = 3;
  colors.frame_fg = 14;
  m.run([&](Console& console) {
    // W = 11 + 3 + 4 - 1 = 17, so the inside spans columns 10 to 27 and the frame takes 9 and 28.
    bar_menu(console, 10, 5, {"Alpha", "Bravo!"}, 2, 3, 0, colors, state);
  });
  const Screen s = screen();
  EXPECT_EQ(state.items[1].position, 12);
  EXPECT_EQ(state.items[2].position, 20);
  EXPECT_EQ(s.text(8, 4, 22), ".┌" + repeat("─", 18) + "┐.");
  EXPECT_EQ(s.text(8, 5, 22), ".│  Alpha   Bravo!  │.");
  EXPECT_EQ(s.text(8, 6, 22), ".└" + repeat("─", 18) + "┘.");
  // The items are written over the fill, so 30 remains just in the margins and the gap.
  EXPECT_EQ(attributes(s, 5, 9, 28), "0e" + attribute_run(0x30, 2) + attribute_run(0x70, 5) +
                                         attribute_run(0x30, 3) + attribute_run(0x07, 6) +
                                         attribute_run(0x30, 2) + "0e");
}

TEST_F(MenuTest, PullDownIsFramedAroundItsItems) {
  fill_page_with('.');
  run("", pull_down);
  const Screen s = screen();
  const std::vector<std::string> rows = {"┌───────────┐", "│ Item one  │", "│ Item two  │",
                                         "│ Item three│", "│ Item four │", "│ Item five │",
                                         "└───────────┘"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = 2 + static_cast<int>(i);
    EXPECT_EQ(s.text(2, row, 15), "." + rows[i] + ".") << s.dump();
  }
  EXPECT_EQ(s.line(1), repeat(".", 80));
  // The height is 2 + 5 + 0 = 7 rows from row 2, which puts the bottom edge on row 8.
  EXPECT_EQ(s.line(9), repeat(".", 80));
  EXPECT_EQ(attributes(s, 3, 3, 15), "07" + attribute_run(0x70, 11) + "07");
  EXPECT_EQ(attributes(s, 4, 3, 15), attribute_run(0x07, 13));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(state.items[static_cast<std::size_t>(i)].position, 2 + i);
}

TEST_F(MenuTest, KeysMoveTheHighlightAndWrapAround) {
  struct Case {
    void (*menu)(Console&, MenuState&);
    const char* keys;
    int chosen;
  };
  // The fifth case moves 1, 2, 1, 5, 4. Extended keys that do not belong to the menu are read as 0
  // plus a scan code and dropped as a pair.
  const std::vector<Case> cases = {
      {main_bar, "<Enter>", 1},
      {main_bar, "<Left><Enter>", 5},
      {main_bar, "<Right><Right><Right><Right><Enter>", 5},
      {main_bar, "<Right><Right><Right><Right><Right><Enter>", 1},
      {main_bar, "<Right><Left><Left><Left><Enter>", 4},
      {main_bar, "<Up><Down><Home><End><Enter>", 1},  // not keys of a bar
      {main_bar, "<Right><Esc><F1>ab <Tab><Enter>", 2},
      {pull_down, "<Up><Enter>", 5},
      {pull_down, "<Down><Down><Down><Down><Down><Enter>", 1},
      {pull_down, "<Down><Down><Up><Enter>", 2},
      {pull_down, "<Left><Right><Enter>", 1},  // not keys of a column
      {pull_down, "<Down><Esc><F1>q<F10><Enter>", 2},
  };
  for (const Case& k : cases) {
    MenuState fresh;
    platform::HeadlessMachine machine(k.keys);
    const auto result = machine.run([&](Console& console) { k.menu(console, fresh); });
    // False means that the menu returned on Enter and did not stop for want of keys.
    EXPECT_FALSE(result.script_ended) << k.keys;
    EXPECT_EQ(machine.frontend.keys_left(), 0u) << k.keys;
    EXPECT_EQ(fresh.current, k.chosen) << k.keys;
  }
}

TEST_F(MenuTest, EveryMoveShowsExactlyOneHighlight) {
  run("<Right><Right><Esc><Left><Left><Left>", main_bar);
  // Six keys give seven screens, the last one taken with the script used up. Esc leaves item 3 in
  // place, and Left from item 1 wraps to 5.
  const std::vector<int> highlighted = {1, 2, 3, 3, 2, 1, 5};
  for (std::size_t n = 0; n < highlighted.size(); ++n) {
    const int item = highlighted[n];
    EXPECT_EQ(attributes(at_key(n), 1, 1, 80), attribute_run(0x07, 16 * (item - 1)) +
                                                   attribute_run(0x70, 16) +
                                                   attribute_run(0x07, 16 * (5 - item)))
        << "before key " << n;
  }
}

TEST_F(MenuTest, ColumnHighlightFollowsUpAndDown) {
  run("<Down><Up><Up>", pull_down);
  // Items 1 to 5 stand on rows 3 to 7, hence row - 2 below.
  const std::vector<int> highlighted = {1, 2, 1, 5};
  for (std::size_t n = 0; n < highlighted.size(); ++n)
    for (int row = 3; row <= 7; ++row)
      EXPECT_EQ(attributes(at_key(n), row, 4, 14),
                attribute_run(row - 2 == highlighted[n] ? 0x70 : 0x07, 11))
          << "before key " << n << " row " << row;
}

TEST_F(MenuTest, EnterLeavesNoHighlightAndTheNextCallResumesWithoutRedrawing) {
  fill_page_with('.');
  // The first call uses up the only Enter, so the second stops at its first key wait with its
  // highlight showing.
  m.frontend.type("<Right><Right><Enter>");
  Screen after_enter;
  m.run([&](Console& console) {
    main_bar(console, state);
    after_enter = platform::snapshot(console);
    console.page(0)[2 * 80] = 'M';  // a mark on row 2: a redraw would not touch it either
    console.page(0)[1] = 0x4E;      // the first cell of item 1: a redraw would repaint it
    main_bar(console, state);       // redraw is false now
  });
  EXPECT_EQ(state.current, 3);
  EXPECT_EQ(attributes(after_enter, 1, 1, 80), attribute_run(0x07, 80));
  const Screen s = screen();
  // The marked cell and 31 normal ones cover items 1 and 2; item 3 follows, highlighted. The
  // surviving 4e shows that item 1 was not painted again.
  EXPECT_EQ(attributes(s, 1, 1, 80),
            "4e" + attribute_run(0x07, 31) + attribute_run(0x70, 16) + attribute_run(0x07, 32));
  EXPECT_EQ(state.current, 3);
}

TEST_F(MenuTest, RedrawLaysTheMenuOutAgainFromItemOne) {
  m.frontend.type("<Down><Enter>");
  m.run([&](Console& console) {
    pull_down(console, state);
    // Without this the second call would resume on item 2, where Enter left it; drawing sets the
    // current item back to 1.
    state.redraw = true;
    pull_down(console, state);
  });
  EXPECT_EQ(state.current, 1);
  EXPECT_EQ(attributes(screen(), 3, 4, 14), attribute_run(0x70, 11));
  EXPECT_EQ(attributes(screen(), 4, 4, 14), attribute_run(0x07, 11));
}

TEST_F(MenuTest, LongTextsAreCutToTwentyCharacters) {
  fill_page_with('.');
  m.frontend.type("<Right><Enter>");
  m.run([&](Console& console) {
    bar_menu(console, 1, 3, {"ABCDEFGHIJKLMNOPQRSTUVWXY", "next"}, 0, 1, 2, kColors, state);
  });
  EXPECT_EQ(state.items[1].text, "ABCDEFGHIJKLMNOPQRST");
  // The layout uses the cut length: 1 + 20 + 1 = 22. The inside ends at column 25, so column 26
  // keeps its dot.
  EXPECT_EQ(state.items[2].position, 22);
  EXPECT_EQ(screen().text(1, 3, 26), "ABCDEFGHIJKLMNOPQRST next.");
  EXPECT_EQ(state.current, 2);
}

TEST_F(MenuTest, ColumnMenuWithMarginAndGap) {
  fill_page_with('.');
  m.run([&](Console& console) {
    column_menu(console, 10, 3, {"one", "two"}, 2, 1, 4, 1, kColors, state);
  });
  // Items at rows 3 + 2 = 5 and 5 + 1 + 1 = 7; H = 4 + 2 + 1 = 7, bottom edge at row 9; the
  // inside is not cleared.
  const Screen s = screen();
  EXPECT_EQ(state.items[1].position, 5);
  EXPECT_EQ(state.items[2].position, 7);
  // The inside is columns 10 to 14; a text covers just its own three cells, so the dots after it
  // remain.
  const std::vector<std::string> rows = {"╔═════╗", "║.....║", "║one..║", "║.....║",
                                         "║two..║", "║.....║", "╚═════╝"};
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(s.text(9, 3 + static_cast<int>(i), 7), rows[i]) << s.dump();
}

}  // namespace
}  // namespace toolkit::testing
