// The rules every soak shares: a byte written past a video page's cells breaks the soak, and the
// screen's rows read back as the CP866 text the program wrote.
#include "proof/soaking/screen_rules.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads keys forever; "g" writes a byte into the gap after page 2's cells, "w" writes "Ab" at
// column 78 of row 25.
void toy(platform::Console& console) {
  for (;;) {
    const platform::Byte k = console.read_key();
    if (k == 'g') console.video_memory()[2 * platform::kPageStride + platform::kPageBytes + 7] = 1;
    if (k == 'w') {
      console.move_cursor(78, 25);
      console.write("Ab");
    }
  }
}

// "" while the screen holds "Ab" nowhere but at column 78 of row 25.
std::string ab_in_the_corner(const platform::Screen&, const soak::ScreenRows& rows) {
  for (int r = 1; r <= 25; ++r) {
    const int column = rows.column_of(r, "Ab");
    if (column != 0 && (r != 25 || column != 78 || !rows.holds(78, 25, "Ab")))
      return "Ab out of its place";
  }
  return rows.blank_rows(1, 24) && rows.blank(25, 1, 77) && rows.blank(25, 80)
             ? ""
             : "something besides Ab";
}

TEST(SoakScreenRules, AByteWrittenPastThePageCellsBreaksTheSoak) {
  for (const char* key : {"w", "g"}) {
    SCOPED_TRACE(key);
    const soak::Program program =
        soak::watched_program("toy", toy, {{"a", 20}, {key, 1}}, {}, ab_in_the_corner, {});
    const soak::Report r = soak::run_soak(program, 2000, 7, 1000);
    if (std::string(key) == "w") {
      EXPECT_EQ(r.failure, "");
    } else {
      EXPECT_NE(r.failure.find("a byte written past the cells of video page 2"), std::string::npos)
          << r.failure;
    }
  }
}

}  // namespace
