/*
 * Runs the direct screen writes on an emulated console and reads characters and attributes back.
 * The fixture lays down a dotted page and a window away from the screen's corner, so a store that
 * misses its place shows up as a lost dot. Coordinates passed to the writes are relative to that
 * window, while the checks read absolute screen rows and columns. Several tests end by confirming
 * that the cursor and the current attribute are as SetUp left them.
 */
#include "toolkit/direct.hpp"

#include <functional>
#include <vector>

#include "screen_test.hpp"

namespace toolkit::testing {
namespace {

using platform::TextWindow;

// A window 20 columns wide: (11, 3)-(30, 10).
class DirectTest : public ScreenTest {
 protected:
  void SetUp() override {
    fill_page_with('.');
    c.set_window(11, 3, 30, 10);
    c.set_attribute(0x07);
    c.move_cursor(2, 2);
  }
  void expect_cursor_and_attribute_kept() {
    EXPECT_EQ(c.cursor_column(), 2);
    EXPECT_EQ(c.cursor_row(), 2);
    EXPECT_EQ(c.attribute(), 0x07);
  }
};

TEST_F(DirectTest, FastWriteIsCutAtTheWindowEdge) {
  struct Case {
    int column, row;
    const char* text;
    int stored_at;       // absolute column of the first cell stored, 0 for none
    const char* stored;  // what lands there
  };
  const std::vector<Case> cases = {
      {15, 2, "0123456789", 25, "012345"},  // 6 cells left in the row
      {1, 1, "abc", 11, "abc"},
      {20, 8, "xyz", 30, "x"},  // the last cell of the window
      {70, 1, "abc", 0, ""},    // right of the window
      {21, 1, "abc", 0, ""},
      {1, 9, "abc", 0, ""},  // below it
      {0, 1, "abc", 0, ""},
      {1, 0, "abc", 0, ""},
      {5, 5, "", 0, ""},
  };
  for (const Case& k : cases) {
    // The framework has run SetUp once already; running it again wipes what the previous case
    // stored.
    SetUp();
    fast_write(c, k.column, k.row, k.text, 0x4E);
    const Screen s = screen();
    std::string expected_row = repeat(".", 80);
    std::string expected_attributes = attribute_run(0x07, 80);
    const int n = static_cast<int>(std::string_view(k.stored).size());
    const int absolute_row = 3 + k.row - 1;
    if (n > 0) {
      expected_row.replace(static_cast<std::size_t>(k.stored_at - 1), static_cast<std::size_t>(n),
                           k.stored);
      // Attributes are compared as two hex digits a cell, so offsets and lengths double: column 25
      // starts at digit 48, and 6 cells take 12 digits.
      expected_attributes.replace(static_cast<std::size_t>(2 * (k.stored_at - 1)),
                                  static_cast<std::size_t>(2 * n), attribute_run(0x4E, n));
    }
    for (int row = 1; row <= 25; ++row) {
      // A rejected write has n = 0, so no row is the target and the whole screen must still be
      // dots in 0x07.
      const bool target = n > 0 && row == absolute_row;
      EXPECT_EQ(s.line(row), target ? expected_row : repeat(".", 80))
          << k.column << "," << k.row << " row " << row;
      EXPECT_EQ(attributes(s, row, 1, 80), target ? expected_attributes : attribute_run(0x07, 80));
    }
    expect_cursor_and_attribute_kept();
  }
}

TEST_F(DirectTest, FastFillIsCutAtTheWindowEdge) {
  // Window column 18 is screen column 28 and window row 4 is screen row 6, hence the 27 dots
  // expected before the fill.
  fast_fill(c, 18, 4, 10, '#', 0x5B);  // 3 cells left
  fast_fill(c, 1, 5, 0, '#', 0x5B);
  fast_fill(c, 1, 6, -3, '#', 0x5B);
  fast_fill(c, 21, 7, 5, '#', 0x5B);
  const Screen s = screen();
  EXPECT_EQ(s.line(6), repeat(".", 27) + "###" + repeat(".", 50));
  EXPECT_EQ(attributes(s, 6, 27, 31), "075b5b5b07");
  // These rows would show the fills with a zero count, a negative count and a start right of the
  // window.
  for (int row : {7, 8, 9}) EXPECT_EQ(s.line(row), repeat(".", 80));
  expect_cursor_and_attribute_kept();
}

TEST_F(DirectTest, FillWindowCoversTheWindowOnly) {
  fill_window(c, 0x80, 0x5B);
  const Screen s = screen();
  for (int row = 1; row <= 25; ++row) {
    const bool inside = row >= 3 && row <= 10;
    // Byte 0x80 is the Cyrillic capital A in CP866.
    EXPECT_EQ(s.line(row),
              inside ? repeat(".", 10) + repeat("А", 20) + repeat(".", 50) : repeat(".", 80));
    EXPECT_EQ(attributes(s, row, 1, 80),
              inside ? attribute_run(0x07, 10) + attribute_run(0x5B, 20) + attribute_run(0x07, 50)
                     : attribute_run(0x07, 80));
  }
  expect_cursor_and_attribute_kept();
}

TEST_F(DirectTest, FillWindowOnTheWholeScreen) {
  c.set_window(1, 1, 80, 25);
  fill_window(c, 0x80, 0x5B);
  const auto page = c.page(0);
  for (std::size_t i = 0; i < page.size(); i += 2) {
    ASSERT_EQ(page[i], 0x80) << i;
    ASSERT_EQ(page[i + 1], 0x5B) << i;
  }
}

TEST_F(DirectTest, RegionSizeIsWidthTimesHeightTimesTwo) {
  EXPECT_EQ(region_size(c), 20 * 8 * 2);
  c.set_window(1, 1, 80, 25);
  EXPECT_EQ(region_size(c), 4000);
  c.set_window(7, 7, 7, 7);
  EXPECT_EQ(region_size(c), 2);
}

TEST_F(DirectTest, SaveAndRestoreRegionRoundTrip) {
  fast_write(c, 1, 1, "first row", 0x1E);
  fast_write(c, 20, 8, "Z", 0x4F);
  const Screen before = screen();
  std::vector<Byte> buffer(region_size(c));
  save_region(c, buffer);
  // Rows back to back, two bytes a cell, from the window's top-left cell.
  EXPECT_EQ(buffer[0], 'f');
  EXPECT_EQ(buffer[1], 0x1E);
  // A saved row takes 20 x 2 = 40 bytes, so index 40 is the first character of the second row.
  EXPECT_EQ(buffer[40], '.');  // (11, 4)
  EXPECT_EQ(buffer[buffer.size() - 2], 'Z');
  EXPECT_EQ(buffer[buffer.size() - 1], 0x4F);

  // Overwrites the window so that the match below has to come from restore_region.
  fill_window(c, ' ', 0x70);
  restore_region(c, buffer);
  EXPECT_EQ(screen().cells, before.cells);
  expect_cursor_and_attribute_kept();
}

TEST_F(DirectTest, SnowCheckWaitsForARetraceBeforeEveryCellAndStoresTheSame) {
  struct Case {
    const char* name;
    std::function<void(Console&)> store;
    // Cells left after the cut at the window edge. Each needs at least two status reads with the
    // snow check on, so fill_window needs 320 for its 160 cells.
    long cells;
  } cases[] = {
      {"fast_write", [](Console& con) { fast_write(con, 15, 2, "0123456789", 0x1E); }, 6},
      {"fast_fill", [](Console& con) { fast_fill(con, 1, 3, 4, '#', 0x4F); }, 4},
      {"fill_window", [](Console& con) { fill_window(con, 0x80, 0x5B); }, 20 * 8},
  };
  for (const Case& k : cases) {
    platform::HeadlessMachine plain, snowy;
    for (auto* m : {&plain, &snowy}) m->console.set_window(11, 3, 30, 10);
    snowy.console.set_snow_check(true);
    k.store(plain.console);
    k.store(snowy.console);
    EXPECT_EQ(snowy.screen().cells, plain.screen().cells) << k.name;
    EXPECT_EQ(plain.console.display_status_reads(), 0) << k.name;
    // Each cell waits while a retrace is under way, then for the next one to start.
    EXPECT_GE(snowy.console.display_status_reads(), 2 * k.cells) << k.name;
  }
}

TEST_F(DirectTest, RestoreRegionIntoAnotherWindowOfTheSameSize) {
  fast_write(c, 1, 1, "moved", 0x1E);
  std::vector<Byte> buffer(region_size(c));
  save_region(c, buffer);
  // Again 20 columns by 8 rows. The buffer holds no coordinates, so the cells land wherever the
  // window now stands.
  c.set_window(41, 13, 60, 20);
  restore_region(c, buffer);
  const Screen s = screen();
  EXPECT_EQ(s.text(41, 13, 6), "moved.");
  EXPECT_EQ(s.attribute(41, 13), 0x1E);
}

}  // namespace
}  // namespace toolkit::testing
