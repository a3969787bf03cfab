/*
 * Checks the text-mode window helpers by running them on a headless console and comparing the
 * cells, window, attribute and cursor they leave with worked-out values. gtest builds a new
 * fixture for each ScreenTest, so a test starts on its own machine, but cases looped over inside
 * one test share it and reset what they depend on. Drawing calls take positions relative to the
 * current window, while the Screen snapshot is read in absolute columns and rows from 1. Expected
 * frames are built as UTF-8 text, although the helpers write single CP866 bytes. The untouched
 * marker cells around a drawing show whether it strayed or scrolled.
 */
#include "toolkit/windows.hpp"

#include <algorithm>
#include <functional>
#include <vector>

#include "screen_test.hpp"

namespace toolkit::testing {
namespace {

using platform::TextWindow;

// --- colours, frame characters ------------------------------------------------------------

TEST_F(ScreenTest, SetColorsBuildsTheAttribute) {
  struct Case {
    int fg, bg;
    Byte attribute;
  };
  // The attribute is blink bit 0x80, background times 16, then foreground. For {31, 2} the
  // foreground is 31 mod 16 = 15 with blink, so 0x80 + 0x20 + 0x0F = 0xAF.
  const std::vector<Case> cases = {
      {128, 15, 0xF0},  // blinking black on white: 128 mod 16 = 0, 15 mod 8 = 7
      {7, 9, 0x17},     // light grey on blue: 9 mod 8 = 1
      {14, 1, 0x1E},    // yellow on blue
      {31, 2, 0xAF},    // blinking white on green
      {0, 0, 0x00},
  };
  for (const Case& k : cases) {
    c.set_attribute(0xFF);  // nothing of the old attribute may survive
    set_colors(c, k.fg, k.bg);
    EXPECT_EQ(c.attribute(), k.attribute) << k.fg << "/" << k.bg;
  }
}

TEST(FrameChars, HoldTheCp866BoxCharacters) {
  struct Case {
    FrameStyle style;
    std::array<Byte, 6> chars;
  };
  // The bytes stand in the order the check below reads the fields: top left, horizontal, top
  // right, vertical, bottom left, bottom right. frame_chars fills its result by position, so
  // reordering the fields of FrameChars would break these cases.
  const std::vector<Case> cases = {
      {FrameStyle::single, {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9}},
      {FrameStyle::double_line, {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC}},
      {FrameStyle::blank, {0x20, 0x20, 0x20, 0x20, 0x20, 0x20}},
  };
  for (const Case& k : cases) {
    const FrameChars f = frame_chars(k.style);
    // The extra parentheses around the array are needed: the preprocessor would otherwise split
    // the macro's arguments at the commas inside the angle brackets and braces.
    EXPECT_EQ((std::array<Byte, 6>{f.top_left, f.horizontal, f.top_right, f.vertical, f.bottom_left,
                                   f.bottom_right}),
              k.chars);
  }
}

// --- frames ---------------------------------------------------------------------------------

// A frame of the three flavours drawn at (x1, y1)-(x2, y2) of the current window, in the style
// whose characters are the expected ones below.
struct Flavour {
  const char* name;
  std::function<void(Console&, int, int, int, int)> draw;
  // Chooses between the double and single box characters when frame_rows builds the expected
  // picture.
  bool is_double;
};

// The vs1 and paged functions take a style as a sixth argument, so lambdas fix it to fit the
// common signature. The partimop function has no style and fits as it is.
std::vector<Flavour> flavours() {
  return {
      {"vs1 single",
       [](Console& c, int x1, int y1, int x2, int y2) {
         vs1_flavour::draw_frame(c, x1, y1, x2, y2, vs1_flavour::kSingle);
       },
       false},
      {"vs1 double",
       [](Console& c, int x1, int y1, int x2, int y2) {
         vs1_flavour::draw_frame(c, x1, y1, x2, y2, vs1_flavour::kDouble);
       },
       true},
      {"paged single",
       [](Console& c, int x1, int y1, int x2, int y2) {
         paged_flavour::draw_frame(c, x1, y1, x2, y2, paged_flavour::kSingle);
       },
       false},
      {"paged double",
       [](Console& c, int x1, int y1, int x2, int y2) {
         paged_flavour::draw_frame(c, x1, y1, x2, y2, paged_flavour::kDouble);
       },
       true},
      {"partimop", partimop_flavour::draw_frame, true},
  };
}

// The rows of a frame w wide and h high (h >= 2) in the box characters as UTF-8, the inside
// shown as the inside character.
std::vector<std::string> frame_rows(bool is_double, int w, int h, const char* inside = ".") {
  const char* tl = is_double ? "╔" : "┌";
  const char* hz = is_double ? "═" : "─";
  const char* tr = is_double ? "╗" : "┐";
  const char* vt = is_double ? "║" : "│";
  const char* bl = is_double ? "╚" : "└";
  const char* br = is_double ? "╝" : "┘";
  std::vector<std::string> rows;
  // With w = 2 repeat returns an empty string and the row is just the two corners. It still
  // returns a std::string, which is what lets the plain character pointers be joined with +.
  rows.push_back(tl + repeat(hz, w - 2) + tr);
  // Runs h - 2 times, so a frame two rows high has no side rows. The top and bottom rows are added
  // regardless, which is why h must be at least 2.
  for (int i = 0; i < h - 2; ++i) rows.push_back(vt + repeat(inside, w - 2) + vt);
  rows.push_back(bl + repeat(hz, w - 2) + br);
  return rows;
}

// Runs each flavour at each size and compares the frame together with a ring of marker cells
// around it. The sizes must therefore keep clear of the screen edges: the check reads column x1 -
// 1, column x2 + 1 and the rows just above and below.
TEST_F(ScreenTest, FramesOfEveryFlavourInSmallSizes) {
  struct Size {
    int x1, y1, x2, y2;
  };
  // Ordinary, two columns wide (corners and verticals only), two rows high (corners and
  // horizontals only), two by two (corners only).
  const std::vector<Size> sizes = {
      {5, 4, 12, 8}, {30, 3, 31, 7}, {40, 10, 47, 11}, {60, 20, 61, 21}};
  for (const Flavour& flavour : flavours()) {
    for (const Size& size : sizes) {
      // Refilled for each combination, so that a frame left by the previous one cannot pass for
      // the present one.
      fill_page_with('.');
      flavour.draw(c, size.x1, size.y1, size.x2, size.y2);
      const Screen s = screen();
      const int w = size.x2 - size.x1 + 1;
      // For {5, 4, 12, 8} this is 12 - 5 + 1 = 8 columns and 8 - 4 + 1 = 5 rows.
      const auto rows = frame_rows(flavour.is_double, w, size.y2 - size.y1 + 1);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = size.y1 + static_cast<int>(i);
        // Starts one cell left of the frame and reads two cells more than its width, so a
        // character drawn past either side fails here. The inside is expected as dots too, since
        // drawing a frame must not clear it.
        EXPECT_EQ(s.text(size.x1 - 1, row, w + 2), "." + rows[i] + ".")
            << flavour.name << " row " << row << "\n"
            << s.dump();
      }
      EXPECT_EQ(s.line(size.y1 - 1), repeat(".", 80)) << flavour.name;
      EXPECT_EQ(s.line(size.y2 + 1), repeat(".", 80)) << flavour.name;
    }
  }
}

// Frames whose bottom-right corner falls on the last cell of the current window: the window
// must not scroll. Screen rows above the frame carry markers to show any scrolling.
TEST_F(ScreenTest, CornerOnTheLastCellOfAWindowDoesNotScroll) {
  struct Case {
    const char* name;
    // Absolute, like frame, whereas draw uses positions relative to this window. Window {10, 5,
    // 20, 8} is 11 columns by 4 rows, so a frame (1, 1)-(11, 4) ends exactly on its last cell.
    TextWindow window;
    std::function<void(Console&)> draw;
    TextWindow frame;  // absolute
    bool is_double;
    // What the frame encloses afterwards. Cases that only draw a frame leave it out and expect the
    // markers to survive.
    const char* inside = ".";
  };
  // The cases cover the vs1 and paged flavours, which each place the last corner by a route of
  // their own instead of console.write. open_framed_window belongs here because it makes the box
  // the current window before drawing, so its corner is the window's last cell even though the box
  // ends on row 24.
  const std::vector<Case> cases = {
      {"vs1 whole screen",
       {1, 1, 80, 25},
       [](Console& c) { vs1_flavour::draw_frame(c, 1, 1, 80, 25, vs1_flavour::kDouble); },
       {1, 1, 80, 25},
       true},
      {"vs1 window",
       {10, 5, 20, 8},
       [](Console& c) { vs1_flavour::draw_frame(c, 1, 1, 11, 4, vs1_flavour::kSingle); },
       {10, 5, 20, 8},
       false},
      {"paged whole screen",
       {1, 1, 80, 25},
       [](Console& c) { paged_flavour::draw_frame(c, 1, 1, 80, 25, paged_flavour::kDouble); },
       {1, 1, 80, 25},
       true},
      {"paged window",
       {10, 5, 20, 8},
       [](Console& c) { paged_flavour::draw_frame(c, 1, 1, 11, 4, paged_flavour::kSingle); },
       {10, 5, 20, 8},
       false},
      {"open_framed_window",
       {1, 1, 80, 25},
       [](Console& c) {
         paged_flavour::open_framed_window(c, 1, 2, 80, 24, paged_flavour::kDouble);
       },
       {1, 2, 80, 24},
       true,
       " "},  // it clears the box first
  };
  for (const Case& k : cases) {
    // The markers go straight into page memory, so the window left by the previous case does not
    // limit the fill.
    fill_page_with('.');
    c.set_window(k.window);
    k.draw(c);
    const Screen s = screen();
    const int w = k.frame.width();
    const auto rows = frame_rows(k.is_double, w, k.frame.height(), k.inside);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int row = k.frame.top + static_cast<int>(i);
      EXPECT_EQ(s.text(k.frame.left, row, w), rows[i]) << k.name << " row " << row << "\n"
                                                       << s.dump();
    }
    // A frame that starts on row 1 has no row above it to look at, and one that ends on row 25 has
    // none below.
    if (k.frame.top > 1) {
      EXPECT_EQ(s.line(k.frame.top - 1), repeat(".", 80)) << k.name;
    }
    if (k.frame.bottom < 25) {
      EXPECT_EQ(s.line(k.frame.bottom + 1), repeat(".", 80)) << k.name;
    }
  }
}

// The bottom-right corner is stored directly in page memory, so its attribute has to be written
// separately. The corner is the last of the 11 cells of row 8, and yellow on blue gives 0x1E for
// the whole row.
TEST_F(ScreenTest, Vs1FrameCornerTakesTheCurrentAttribute) {
  c.set_window(10, 5, 20, 8);
  set_colors(c, 14, 1);
  vs1_flavour::draw_frame(c, 1, 1, 11, 4, vs1_flavour::kDouble);
  const Screen s = screen();
  EXPECT_EQ(attributes(s, 8, 10, 20), attribute_run(0x1E, 11));
  EXPECT_EQ(attributes(s, 5, 10, 20), attribute_run(0x1E, 11));
}

// vs1 returns at once for an unknown style, unlike the paged flavour, which turns unknown styles
// into a blank frame.
TEST_F(ScreenTest, Vs1FrameStyleOutsideZeroAndOneDrawsNothing) {
  fill_page_with('.');
  for (int style : {2, -1, 7}) vs1_flavour::draw_frame(c, 3, 3, 20, 10, style);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen().line(row), repeat(".", 80));
}

// The paged flavour puts the last corner in place, which changes the character and leaves the
// attribute. The other ten cells of the bottom row are written normally and take white on blue,
// 0x1F.
TEST_F(ScreenTest, PagedFrameCornerKeepsItsCellAttributeAndTheCursorReturns) {
  c.page(0)[((8 - 1) * 80 + 20 - 1) * 2 + 1] = 0x4E;  // the corner cell (20, 8)
  c.set_window(10, 5, 20, 8);
  // Relative to the window set above, as are cursor_column and cursor_row in the checks at the
  // end.
  c.move_cursor(3, 2);
  set_colors(c, 15, 1);
  paged_flavour::draw_frame(c, 1, 1, 11, 4, paged_flavour::kDouble);
  const Screen s = screen();
  EXPECT_EQ(s.text(10, 8, 11), "╚" + repeat("═", 9) + "╝");
  EXPECT_EQ(attributes(s, 8, 10, 20), attribute_run(0x1F, 10) + "4e");
  EXPECT_EQ(c.cursor_column(), 3);
  EXPECT_EQ(c.cursor_row(), 2);
}

// A blank frame is still drawn: spaces replace the border cells of the 4 by 3 box, and the two
// cells inside keep their markers.
TEST_F(ScreenTest, PagedBlankFramePaintsBlanks) {
  fill_page_with('.');
  paged_flavour::draw_frame(c, 2, 2, 5, 4, paged_flavour::kBlank);
  const Screen s = screen();
  EXPECT_EQ(s.text(1, 2, 6), ".    .");
  EXPECT_EQ(s.text(1, 3, 6), ". .. .");
  EXPECT_EQ(s.text(1, 4, 6), ".    .");
}

TEST_F(ScreenTest, PagedFrameRefusesImpossibleRectanglesAndLeavesTheCursor) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // Covers, in order: one column wide, past the right edge, column 0, row 0, one row high, past
  // the bottom edge, and corners the wrong way round in x and then in y.
  const std::vector<Case> refused = {{5, 5, 5, 10}, {5, 5, 81, 10}, {0, 5, 10, 10}, {5, 0, 10, 10},
                                     {5, 5, 10, 5}, {5, 5, 10, 26}, {9, 5, 5, 10},  {5, 9, 10, 5}};
  fill_page_with('.');
  // A position that no drawing step would end on, so an unchanged cursor shows that the refusal
  // came before any output or that the cursor was put back.
  c.move_cursor(33, 12);
  const Screen before = screen();
  for (const Case& k : refused) {
    paged_flavour::draw_frame(c, k.x1, k.y1, k.x2, k.y2, paged_flavour::kDouble);
    EXPECT_EQ(screen().cells, before.cells) << k.x1 << "," << k.y1 << "-" << k.x2 << "," << k.y2;
    EXPECT_EQ(c.cursor_column(), 33);
    EXPECT_EQ(c.cursor_row(), 12);
  }
}

// Colours 11 on 5 give 0x5B. This runs on an unfilled page, so the three cells between the sides
// still show the starting blanks and attribute 0x07: only the border is painted.
TEST_F(ScreenTest, PartimopFrameUsesTheCurrentAttribute) {
  set_colors(c, 11, 5);
  partimop_flavour::draw_frame(c, 2, 3, 6, 5);
  const Screen s = screen();
  EXPECT_EQ(s.text(2, 3, 5), "╔═══╗");
  EXPECT_EQ(s.text(2, 4, 5), "║   ║");
  EXPECT_EQ(attributes(s, 4, 2, 6), "5b0707075b");
}

// --- framed windows ---------------------------------------------------------------------------

TEST_F(ScreenTest, OpenFramedWindowShrinksToTheInside) {
  struct Case {
    int x1, y1, x2, y2, style;
    TextWindow inside;
  };
  // A side shrinks at its far end only when the difference of its corners is above 2. For {20, 10,
  // 60, 12} the columns differ by 40, so the right edge goes to 59, while the rows differ by just
  // 2, so the bottom edge stays at 12. The top left corner moves in by one for both drawn styles.
  const std::vector<Case> cases = {
      {38, 15, 43, 17, paged_flavour::kDouble, {39, 16, 42, 17}},  // 17 - 15 is not above 2
      {38, 15, 43, 17, paged_flavour::kSingle, {39, 16, 42, 17}},
      {38, 15, 43, 17, paged_flavour::kBlank, {38, 15, 43, 17}},  // border cells included
      {20, 10, 60, 12, paged_flavour::kDouble, {21, 11, 59, 12}},
      {10, 5, 30, 15, paged_flavour::kDouble, {11, 6, 29, 14}},
      {1, 2, 80, 24, paged_flavour::kDouble, {2, 3, 79, 23}},
      {10, 5, 12, 7, paged_flavour::kDouble, {11, 6, 12, 7}},  // neither side above 2
  };
  for (const Case& k : cases) {
    // Each case leaves a smaller window behind, so the whole screen is restored before the cursor
    // is moved to (40, 20).
    reset_window(c);
    // Away from the home position, so that finding the cursor at (1, 1) afterwards means it was
    // moved there, also for the blank style.
    c.move_cursor(40, 20);
    paged_flavour::open_framed_window(c, k.x1, k.y1, k.x2, k.y2, k.style);
    EXPECT_EQ(c.window(), k.inside)
        << k.x1 << "," << k.y1 << "-" << k.x2 << "," << k.y2 << " " << k.style;
    EXPECT_EQ(c.cursor_column(), 1);
    EXPECT_EQ(c.cursor_row(), 1);
  }
}

// Reads one cell beyond the box on both sides: columns 4 and 11 must keep the marker and 0x07,
// while the six box columns take 15 on 4, 0x4F. The last corner also has 0x4F, because the
// clearing has coloured its cell before the frame is drawn.
TEST_F(ScreenTest, OpenFramedWindowClearsTheBoxInTheCurrentAttribute) {
  fill_page_with('.');
  set_colors(c, 15, 4);
  paged_flavour::open_framed_window(c, 5, 3, 10, 6, paged_flavour::kSingle);
  const Screen s = screen();
  const std::vector<std::string> rows = {".┌────┐.", ".│    │.", ".│    │.", ".└────┘."};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.text(4, 3 + i, 8), rows[static_cast<std::size_t>(i)]);
    EXPECT_EQ(attributes(s, 3 + i, 4, 11), "07" + attribute_run(0x4F, 6) + "07");
  }
}

// A refusal must come before the window is set or cleared, so the cells, the window and the cursor
// are compared after each case. The starting window is not the whole screen, so that a reset would
// show as well.
TEST_F(ScreenTest, OpenFramedWindowRefusesImpossibleBoxes) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const std::vector<Case> refused = {
      {0, 5, 10, 10}, {5, 5, 81, 10}, {10, 5, 10, 10}, {5, 5, 10, 26}, {5, 10, 10, 10}};
  fill_page_with('.');
  c.set_window(2, 2, 70, 20);
  c.move_cursor(4, 6);
  const Screen before = screen();
  for (const Case& k : refused) {
    paged_flavour::open_framed_window(c, k.x1, k.y1, k.x2, k.y2, paged_flavour::kDouble);
    EXPECT_EQ(screen().cells, before.cells);
    EXPECT_EQ(c.window(), (TextWindow{2, 2, 70, 20}));
    EXPECT_EQ(c.cursor_column(), 4);
    EXPECT_EQ(c.cursor_row(), 6);
  }
}

// Everything open_window may touch: page 0, page 1, the window, the attribute and the cursor.
struct MachineState {
  // Copies of the pages rather than views of them, so a saved state does not follow later output.
  std::vector<Byte> page0, page1;
  TextWindow window;
  Byte attribute;
  int cursor_column, cursor_row;
  // Compares all members, so a field added to this struct takes part in the tests without further
  // changes.
  friend bool operator==(const MachineState&, const MachineState&) = default;
};

// Reads the console without changing it. The page ranges are copied into the vectors here, byte by
// byte with characters and attributes alike.
MachineState state_of(const Console& c) {
  const auto p0 = c.page(0);
  const auto p1 = c.page(1);
  return {{p0.begin(), p0.end()}, {p1.begin(), p1.end()}, c.window(),
          c.attribute(),          c.cursor_column(),      c.cursor_row()};
}

// Valid save pages are 1 to 3. Page 0 is the one on screen, and 4 is past the last. Both
// open_window and close_window must ignore such a number, leaving the console and the slots as
// they were.
TEST_F(ScreenTest, OpenWindowOnPageZeroOrFourDoesNothing) {
  fill_page_with('.');
  c.set_window(3, 4, 60, 20);
  set_colors(c, 14, 2);
  c.move_cursor(5, 6);
  const MachineState before = state_of(c);
  paged_flavour::PageSlots slots{};
  const paged_flavour::PageSlots untouched = slots;
  for (int page : {0, 4}) {
    paged_flavour::open_window(c, slots, 10, 5, 40, 15, 15, 1, paged_flavour::kDouble, page);
    EXPECT_TRUE(state_of(c) == before) << "page " << page;
    paged_flavour::close_window(c, slots, page);
    EXPECT_TRUE(state_of(c) == before) << "page " << page;
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    EXPECT_EQ(slots[i].attribute, untouched[i].attribute);
    EXPECT_EQ(slots[i].left, untouched[i].left);
  }
}

// All the boxes are tried with the valid page 1, so only the coordinates can cause the refusal.
// The state includes page 1, which shows that nothing is saved before the box has been checked.
TEST_F(ScreenTest, OpenWindowRefusesImpossibleBoxes) {
  fill_page_with('.');
  const MachineState before = state_of(c);
  paged_flavour::PageSlots slots{};
  for (const auto& [x1, y1, x2, y2] : std::vector<std::array<int, 4>>{{0, 5, 10, 10},
                                                                      {5, 5, 81, 10},
                                                                      {10, 5, 10, 10},
                                                                      {5, 0, 10, 10},
                                                                      {5, 5, 10, 26},
                                                                      {5, 10, 10, 10}})
    paged_flavour::open_window(c, slots, x1, y1, x2, y2, 15, 1, paged_flavour::kDouble, 1);
  EXPECT_TRUE(state_of(c) == before);
}

// Follows one full cycle: open_window saves page 0 and the settings, the test writes inside the
// new window, and close_window brings everything back.
TEST_F(ScreenTest, CloseWindowGivesBackScreenWindowAttributeAndCursor) {
  fill_page_with('.');
  c.set_window(5, 5, 60, 20);
  set_colors(c, 14, 1);
  c.write("some text in the window");
  // Relative to the window at (5, 5). The slot stores these same relative numbers, so closing must
  // bring the window back before it moves the cursor.
  c.move_cursor(7, 3);
  const MachineState before = state_of(c);
  const auto screen_before = before.page0;

  paged_flavour::PageSlots slots{};
  paged_flavour::open_window(c, slots, 10, 8, 40, 15, 15, 4, paged_flavour::kDouble, 1);
  const auto hidden = c.page(1);
  // Page 1 must hold the screen as it was before the box was cleared, text and attributes
  // included.
  EXPECT_TRUE(std::equal(hidden.begin(), hidden.end(), screen_before.begin()));
  EXPECT_EQ(slots[1].left, 5);
  EXPECT_EQ(slots[1].top, 5);
  EXPECT_EQ(slots[1].right, 60);
  EXPECT_EQ(slots[1].bottom, 20);
  EXPECT_EQ(slots[1].cursor_column, 7);
  EXPECT_EQ(slots[1].cursor_row, 3);
  EXPECT_EQ(slots[1].attribute, 0x1E);
  // The box (10, 8)-(40, 15) is over 2 in both directions, so each side moves in by one.
  EXPECT_EQ(c.window(), (TextWindow{11, 9, 39, 14}));
  EXPECT_EQ(c.attribute(), 0x4F);
  EXPECT_EQ(screen().text(10, 8, 3), "╔══");
  c.write("inside");

  paged_flavour::close_window(c, slots, 1);
  MachineState after = state_of(c);
  EXPECT_TRUE(after.page1 == screen_before);  // the hidden page keeps the save
  // Page 1 is the one thing closing leaves changed. Once checked, it is set back to its old value
  // so that the rest can be compared in one go.
  after.page1 = before.page1;
  EXPECT_TRUE(after == before);
}

// --- titles -------------------------------------------------------------------------------

TEST(TitleColumn, CentresWithHalvesAwayFromZero) {
  struct Case {
    int x1, x2;
    std::size_t length;
    int column;
  };
  // A title longer than the box gives a negative offset, as in the last case: 10 - 11 = -1, halved
  // to -0.5 and rounded to -1, so it starts at column 9, left of the box.
  const std::vector<Case> cases = {
      {1, 80, 31, 25},   // (79 - 31) / 2 = 24
      {1, 80, 32, 25},   // 23.5 goes to 24
      {4, 77, 26, 28},   // 23.5 goes to 24
      {10, 20, 9, 11},   // 0.5 goes to 1
      {10, 20, 10, 10},  // 0
      {10, 20, 11, 9},   // -0.5 goes to -1
  };
  for (const Case& k : cases)
    EXPECT_EQ(title_column(k.x1, k.x2, k.length), k.column)
        << k.x1 << "-" << k.x2 << " length " << k.length;
}

TEST_F(ScreenTest, Vs1TitledWindowFramesTitlesAndClearsTheInside) {
  fill_page_with('.');
  c.set_window(30, 10, 50, 20);  // any window may be current before
  // The colour pairs follow in the order frame, inside, title: 15 on 1 is 0x1F, 7 on 0 is 0x07 and
  // 14 on 4 is 0x4E, the three attributes checked below.
  const vs1_flavour::TitledWindow box{4, 5, 77, 18, vs1_flavour::kDouble, 15, 1, 7, 0, 14, 4};
  const std::string title = "Twenty-six characters long";
  ASSERT_EQ(title.size(), 26u);
  vs1_flavour::open_titled_window(c, box, title);
  const Screen s = screen();
  // The box is 74 columns wide, so the title starts at 1 + 24 = column 25 of it, absolute column
  // 28. That leaves the corner and 23 line characters on its left, and as many with the other
  // corner on its right.
  EXPECT_EQ(s.text(4, 5, 74), "╔" + repeat("═", 23) + title + repeat("═", 23) + "╗");
  EXPECT_EQ(attributes(s, 5, 4, 77),
            attribute_run(0x1F, 24) + attribute_run(0x4E, 26) + attribute_run(0x1F, 24));
  for (int row = 6; row <= 17; ++row) {
    EXPECT_EQ(s.text(3, row, 76), ".║" + blanks(72) + "║.") << s.dump();
    EXPECT_EQ(attributes(s, row, 4, 77), "1f" + attribute_run(0x07, 72) + "1f");
  }
  EXPECT_EQ(s.text(4, 18, 74), "╚" + repeat("═", 72) + "╝");
  EXPECT_EQ(s.line(19), repeat(".", 80));
  EXPECT_EQ(c.window(), (TextWindow{5, 6, 76, 17}));
  EXPECT_EQ(c.attribute(), 0x07);
  EXPECT_EQ(c.cursor_column(), 1);
  EXPECT_EQ(c.cursor_row(), 1);
}

// The title offset is (79 - 5) / 2 = 37, so the title starts in column 38, after the corner and 36
// line characters, and 37 more follow it. If the last corner scrolled the screen, the top row
// would no longer hold the title.
TEST_F(ScreenTest, Vs1TitledWindowOnTheWholeScreenDoesNotScroll) {
  const vs1_flavour::TitledWindow box{1, 1, 80, 25, vs1_flavour::kSingle, 7, 0, 7, 0, 7, 0};
  vs1_flavour::open_titled_window(c, box, "Title");
  const Screen s = screen();
  EXPECT_EQ(s.text(1, 1, 80), "┌" + repeat("─", 36) + "Title" + repeat("─", 37) + "┐");
  EXPECT_EQ(s.text(1, 25, 80), "└" + repeat("─", 78) + "┘");
}

TEST_F(ScreenTest, PartimopTitledWindowInTheCurrentColours) {
  // partimop draws relative to the current window but sets the new window in absolute positions.
  // The two agree while the current window starts at (1, 1).
  reset_window(c);
  set_colors(c, 15, 3);
  const std::string title = "Thirty-one characters of title.";
  ASSERT_EQ(title.size(), 31u);
  partimop_flavour::open_titled_window(c, 1, 2, 80, 24, title);
  const Screen s = screen();
  // The 31 characters start at column 25 and end at 55, which leaves 23 line characters before the
  // title and 24 after it.
  EXPECT_EQ(s.text(1, 2, 80), "╔" + repeat("═", 23) + title + repeat("═", 24) + "╗");
  EXPECT_EQ(attributes(s, 2, 1, 80), attribute_run(0x3F, 80));
  EXPECT_EQ(s.text(1, 24, 80), "╚" + repeat("═", 78) + "╝");
  EXPECT_EQ(attributes(s, 12, 1, 80), attribute_run(0x3F, 80));
  EXPECT_EQ(c.window(), (TextWindow{2, 3, 79, 23}));
}

// --- cursor ---------------------------------------------------------------------------------

TEST_F(ScreenTest, CursorShapesOfTheThreeFlavours) {
  struct Case {
    const char* name;
    std::uint16_t before;
    std::function<void(Console&)> act;
    std::uint16_t after;
  };
  // Shared by the two partimop cases through their reference captures. The hide case must come
  // before the show case, because it stores the 0x0407 that show gives back.
  partimop_flavour::CursorMemory memory;
  // In a shape the high byte is the start line and the low byte the end line. vs1 hides with the
  // fixed shape 0x2000, while the other two keep the end line, so 0x0C0D becomes 0x200D. The vs1
  // and paged show functions set 0x0607 whatever the shape was before.
  const std::vector<Case> cases = {
      {"set", 0x0607, [](Console& c) { set_cursor_shape(c, 0x0407); }, 0x0407},
      {"vs1 hide", 0x0407, vs1_flavour::hide_cursor, 0x2000},
      {"vs1 show", 0x2000, vs1_flavour::show_cursor, 0x0607},
      {"paged hide keeps the end line", 0x0407, paged_flavour::hide_cursor, 0x2007},
      {"paged hide keeps the end line", 0x0C0D, paged_flavour::hide_cursor, 0x200D},
      {"paged show", 0x200D, paged_flavour::show_cursor, 0x0607},
      {"partimop hide", 0x0407, [&](Console& c) { partimop_flavour::hide_cursor(c, memory); },
       0x2007},
      {"partimop show", 0x2007, [&](Console& c) { partimop_flavour::show_cursor(c, memory); },
       0x0407},
  };
  for (const Case& k : cases) {
    c.set_cursor_shape(k.before);
    k.act(c);
    EXPECT_EQ(c.cursor_shape(), k.after) << k.name;
  }
}

// hide_cursor stores whatever shape it finds. The second call finds 0x2007 and stores that over
// 0x0607, so one show_cursor brings back the hidden shape.
TEST_F(ScreenTest, PartimopHideTwiceThenShowLeavesTheCursorHidden) {
  partimop_flavour::CursorMemory memory;
  EXPECT_EQ(memory.shape, 0);
  c.set_cursor_shape(0x0607);
  partimop_flavour::hide_cursor(c, memory);
  partimop_flavour::hide_cursor(c, memory);
  EXPECT_EQ(memory.shape, 0x2007);
  partimop_flavour::show_cursor(c, memory);
  EXPECT_EQ(c.cursor_shape(), 0x2007);
  EXPECT_FALSE(screen().cursor_visible);
}

// place_cursor counts from 1 and the page position reads from 0, so (5, 3) is reported as column
// 4, row 2. The refused positions and the refused page 4 must leave the cursor of page 0 where it
// was.
TEST_F(ScreenTest, PlaceCursorIsAbsoluteAndChecked) {
  c.set_window(10, 10, 20, 15);
  place_cursor(c, 0, 5, 3);  // outside the window: absolute
  EXPECT_EQ(c.cursor_page_column(0), 4);
  EXPECT_EQ(c.cursor_page_row(0), 2);
  place_cursor(c, 2, 80, 25);
  EXPECT_EQ(c.cursor_page_column(2), 79);
  EXPECT_EQ(c.cursor_page_row(2), 24);
  for (const auto& [page, column, row] :
       std::vector<std::array<int, 3>>{{0, 81, 1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 26}, {4, 1, 1}}) {
    place_cursor(c, page, column, row);
    EXPECT_EQ(c.cursor_page_column(0), 4) << page << " " << column << " " << row;
    EXPECT_EQ(c.cursor_page_row(0), 2);
  }
  c.write("ab");  // output continues from the placed cell
  EXPECT_EQ(screen().text(5, 3, 2), "ab");
}

// --- pages, saves, characters, speaker ------------------------------------------------------

TEST_F(ScreenTest, CopyPageCopiesWholePagesBetweenValidPages) {
  set_colors(c, 14, 1);
  c.clear_window();
  c.write("page zero");
  copy_page(c, 0, 2);
  EXPECT_TRUE(std::ranges::equal(c.page(2), c.page(0)));
  // A copy of the bytes, since comparing page 3 with a view of itself would prove nothing.
  const std::vector<Byte> page3(c.page(3).begin(), c.page(3).end());
  // Page 4 as target, page 4 as source and a negative page are refused. The last two aim at page
  // 3, which must stay as it was.
  copy_page(c, 0, 4);
  copy_page(c, 4, 3);
  copy_page(c, -1, 3);
  EXPECT_TRUE(std::ranges::equal(c.page(3), page3));
  copy_page(c, 1, 0);  // the blank page 1 back onto the screen
  EXPECT_EQ(screen().line(1), blanks(80));
  EXPECT_EQ(screen().attribute(1, 1), 0x07);
}

// Clearing, resizing and recolouring after the save separates what comes back from what does not:
// the cells return, while the window and colours keep the values set last.
TEST_F(ScreenTest, SaveAndRestoreScreenCopyPageZeroOnly) {
  fill_page_with('x');
  c.set_window(2, 2, 30, 10);
  set_colors(c, 12, 3);
  c.write("before");
  const ScreenSave save = save_screen(c);
  EXPECT_TRUE(std::ranges::equal(save.cells, c.page(0)));
  const Screen before = screen();
  c.clear_window();
  c.set_window(1, 1, 80, 25);
  set_colors(c, 1, 1);
  restore_screen(c, save);
  EXPECT_EQ(screen().cells, before.cells);
  EXPECT_EQ(c.attribute(), 0x11);  // colours and window are not part of a save
  EXPECT_EQ(c.window(), TextWindow{});
}

// The new attribute 0x07 is set before the cell is overwritten, so reading 0x4E afterwards proves
// the old one was kept. The call for page 4 must do nothing.
TEST_F(ScreenTest, PutCharInPlaceKeepsAttributeAndCursor) {
  c.set_attribute(0x4E);
  c.write("abc");
  c.set_attribute(0x07);
  c.move_cursor(2, 1);
  put_char_in_place(c, 0, 'Z');
  put_char_in_place(c, 4, 'Q');
  const Screen s = screen();
  EXPECT_EQ(s.text(1, 1, 3), "aZc");
  EXPECT_EQ(s.attribute(2, 1), 0x4E);
  EXPECT_EQ(c.cursor_column(), 2);
  place_cursor(c, 1, 10, 2);
  put_char_in_place(c, 1, 'P');
  // Cell (10, 2) of page 1: one full row of 80 cells plus 9 cells, two bytes each.
  EXPECT_EQ(c.page(1)[(80 + 9) * 2], 'P');
}

// The tone 0 is the speaker being switched off, and the simulated clock advances by the length of
// the delay.
TEST_F(ScreenTest, BeepSoundsEightKilohertzForNineMilliseconds) {
  beep(c);
  EXPECT_EQ(m.frontend.tones(), (std::vector<int>{8000, 0}));
  EXPECT_EQ(m.frontend.clock_ms(), 9);
}

// Column 3, row 2 of a window that starts at (11, 6) is the absolute cell (13, 7). Colour 128 + 14
// on 2 gives 0x80 + 0x20 + 0x0E = 0xAE, which stays current afterwards.
TEST_F(ScreenTest, WriteAtSetsColoursAndWritesInTheWindow) {
  c.set_window(11, 6, 40, 12);
  vs1_flavour::write_at(c, 3, 2, "hello", 128 + 14, 2);
  const Screen s = screen();
  EXPECT_EQ(s.text(13, 7, 5), "hello");
  EXPECT_EQ(attributes(s, 7, 13, 17), attribute_run(0xAE, 5));
  EXPECT_EQ(c.attribute(), 0xAE);
}

}  // namespace
}  // namespace toolkit::testing
