// The input of the matrix D (InputD) and its listing with corrections (ListD), run headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skival/screens/tests/screen_test_support.hpp"

namespace skival {
namespace {

using testing::kFourVertexRows;
using testing::Script;
using testing::SkivalRun;
using testing::text_from;

bool asks_whether_right(const platform::Screen& s) {
  return text_from(s, 53, 3) == "Матрица D введена" && text_from(s, 60, 4) == "Правильно - Y/N ?";
}

// Columns 2 … 49 of a row, left of the question window, trailing blanks left out.
std::string left_of_question(const platform::Screen& s, int row) {
  std::string text = s.text(2, row, 48);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int questions_asked(const SkivalRun& run) {
  int n = 0;
  for (const platform::Screen& s : run.waits()) n += asks_whether_right(s) ? 1 : 0;
  return n;
}

TEST(SkivalMatrix, TheExampleRowsAreAcceptedAndListed) {
  SkivalRun run(Script().parameters("4", "", "( 2 , 2 )").matrix(kFourVertexRows).choose(kListD));
  const platform::Screen s = run.run().screen();
  ASSERT_TRUE(asks_whether_right(s));
  EXPECT_EQ(left_of_question(s, 3), " 0  1  2  0");
  EXPECT_EQ(left_of_question(s, 4), " 1  0  0  1");
  EXPECT_EQ(left_of_question(s, 5), " 2  0  0  0");
  EXPECT_EQ(text_from(s, 2, 6), " 0  1  0  0");
  EXPECT_EQ(text_from(s, 2, 7), "");
  EXPECT_EQ(s.attribute(60, 4), 0x4F);  // white on red
}

TEST(SkivalMatrix, AnOddCountGivesError03AndLeavesTheRowCleared) {
  const Script typed = Script()
                           .parameters("4", "", "( 2 , 2 )")
                           .choose(kInputD)
                           .line("4 2 1")
                           .line("4 2 1 3")
                           .line("4");
  SkivalRun typing(typed);
  const platform::Screen s = typing.run().screen();
  EXPECT_EQ(text_from(s, 3, 3), "4 2 1");
  EXPECT_EQ(text_from(s, 3, 4), "4 2 1 3");
  EXPECT_EQ(text_from(s, 3, 5), "Ош. 03:Число элементов в строке Нечетное");
  EXPECT_EQ(text_from(s, 3, 6), "4");
  EXPECT_EQ(text_from(s, 3, 7), "Ош. 03:Число элементов в строке Нечетное");
  EXPECT_EQ(s.cursor_row, 8);

  // "@" after row 4 ends the input without a message; row 4 stays all 0.
  SkivalRun listed(Script(typed).line("@").choose(kListD));
  const platform::Screen l = listed.run().screen();
  ASSERT_TRUE(asks_whether_right(l));
  EXPECT_EQ(text_from(l, 2, 6), " 0  0  0  0");
}

TEST(SkivalMatrix, FinishingBeforeRowNGivesError05) {
  SkivalRun run(Script().parameters("3", "", "( 3 )").choose(kInputD).line("@"));
  const platform::Screen s = run.run().screen();
  EXPECT_EQ(text_from(s, 3, 4),
            "Ош. 05:Число введенных строк матрицы D не равно 3 (т.е кол-во вершин в графе)");
  EXPECT_EQ(s.cursor_row, 5);  // waiting for Enter
  EXPECT_TRUE(s.cursor_visible);
}

TEST(SkivalMatrix, TypedLinesScrollUpFromRow23) {
  Script script = Script().parameters("2", "", "( 2 )");
  script.choose(kInputD);
  for (int i = 1; i <= 21; ++i) script.line("1 2 " + std::to_string(i));  // rows 3 … 23
  script.line("2 1");                                                     // odd: Ош. 03
  SkivalRun run(script);
  const platform::Screen s = run.run().screen();
  // Three lines have scrolled away: after line 21, after "2 1" and after its message.
  EXPECT_EQ(text_from(s, 3, 3), "1 2 4");
  EXPECT_EQ(text_from(s, 3, 20), "1 2 21");
  EXPECT_EQ(text_from(s, 3, 21), "2 1");
  EXPECT_EQ(text_from(s, 3, 22), "Ош. 03:Число элементов в строке Нечетное");
  EXPECT_EQ(text_from(s, 2, 23), "");
  EXPECT_EQ(s.cursor_row, 23);
}

TEST(SkivalMatrix, InputDStartsANewMatrix) {
  SkivalRun run(Script()
                    .parameters("4", "", "( 2 , 2 )")
                    .matrix(kFourVertexRows)
                    .matrix({"4 2 1"})
                    .choose(kListD));
  const platform::Screen s = run.run().screen();
  EXPECT_EQ(left_of_question(s, 3), " 0  0  0  0");
  EXPECT_EQ(text_from(s, 2, 6), " 0  1  0  0");
}

TEST(SkivalMatrix, ListingTwentyRowsAsksAfterRows18And20) {
  const Script typed = Script().parameters("20", "", "( 20 )").matrix({"20 1 1"});
  SkivalRun first(Script(typed).choose(kListD));
  const platform::Screen s = first.run().screen();
  ASSERT_TRUE(asks_whether_right(s));
  EXPECT_EQ(text_from(s, 2, 20),
            " 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0");  // row 18
  EXPECT_EQ(text_from(s, 2, 21), "");

  SkivalRun both(Script(typed).choose(kListD).keys("y"));
  const platform::Screen end = both.run().screen();
  ASSERT_TRUE(asks_whether_right(end));
  EXPECT_EQ(text_from(end, 2, 22), " 1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0");
  EXPECT_EQ(questions_asked(both), 2);

  SkivalRun done(Script(typed).choose(kListD).keys("yy"));
  done.run();
  EXPECT_EQ(questions_asked(done), 2);
  EXPECT_EQ(text_from(done.screen(), 2, 3), "");
}

// A 20-vertex matrix listed and corrected through N after row 18 by the typed lines: the
// listing then goes on with rows 19 and 20 at the top of a clear window (their first 16 elements
// show beside the question window).
void expect_listing_goes_on_after(const std::vector<std::string>& correction) {
  Script script =
      Script().parameters("20", "", "( 20 )").matrix({"20 1 1"}).choose(kListD).keys("n");
  for (const std::string& line : correction) script.line(line);
  SkivalRun run(script);
  const platform::Screen s = run.run().screen();
  ASSERT_TRUE(asks_whether_right(s));
  EXPECT_EQ(left_of_question(s, 3), " 0  5  0  0  0  0  0  0  0  0  0  0  0  0  0  0");
  EXPECT_EQ(left_of_question(s, 4), " 1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0");
  EXPECT_EQ(left_of_question(s, 5), "");
}

TEST(SkivalMatrix, NCorrectsRowsAndTheListingGoesOn) {
  expect_listing_goes_on_after({"19 2 5", "20 1 1", "@"});
  // Row 20 not typed last gives Ош. 05; Enter after it, and the listing goes on all the same.
  expect_listing_goes_on_after({"19 2 5", "@", ""});
}

}  // namespace
}  // namespace skival
