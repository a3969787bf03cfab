// Entry Run: the characteristics and the pieces on the screen, closed by the "OK" box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "skival/screens/tests/screen_test_support.hpp"

namespace skival {
namespace {

using testing::kFourVertexRows;
using testing::Script;
using testing::SkivalRun;
using testing::text_from;

// Vertices 1 and 3 fill the first piece of two, which leaves 2 and 4 for the second. The whole
// screen is compared, so the frame, the menu bar, the status text and the box are checked along
// with the results.
TEST(SkivalRunScreen, CutsTheFourVertexExample) {
  SkivalRun run(Script().parameters("4", "", "( 2 , 2 )").matrix(kFourVertexRows).choose(kRun));
  const platform::Screen s = run.run().screen();
  // Degrees 3 2 2 1 and row maxima 2 1 2 1; seed 1, then 3 (gain 0 against 1 for 2).
  testing::expect_screen(s, R"(
ААААInputTААААInputDААААListTААААListDААААRunААААPrintААААHelpААААQuiTАААААААААА
╔══════════════════════════════════════════════════════════════════════════════╗
║      РЕЗУЛЬТАТЫ  РАЗРЕЗАНИЯ ГРАФА                                            ║
║         б(ai)      м(ai)                                                     ║
║                                                                              ║
║           3           2                                                      ║
║           2           1                                                      ║
║           2           2                                                      ║
║           1           1                                                      ║
║                                                                              ║
║Кусок 1:1 3                                                                   ║
║Кусок 2:2 4                                                                   ║
║                                                                              ║
║                                                                              ║
║                                    ╔════╗                                    ║
║                                    ║ OK ║                                    ║
║                                    ╚════╝                                    ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝
АААААААААААААААААААААААА               Счет               АААААААААААААААААААААА)");
  EXPECT_EQ(s.attribute(40, 16), 0xF0);  // blinking black on white
  EXPECT_EQ(s.attribute(43, 1), 0x70);   // "Run" highlighted in the bar

  // The same keys with Enter added, as a second run: the first one ended while the box was still
  // waiting.
  SkivalRun closed(Script()
                       .parameters("4", "", "( 2 , 2 )")
                       .matrix(kFourVertexRows)
                       .choose(kRun)
                       .keys("<Enter>"));
  const platform::Screen after = closed.run().screen();
  // The heading stood on this row, so a blank row shows that the results went with the box.
  EXPECT_EQ(text_from(after, 2, 3), "");
  EXPECT_EQ(after.text(25, 25, 34), "    ГЛАВНОЕ МЕНЮ  Quit->выход     ");
}

TEST(SkivalRunScreen, TheOkBoxWaitsForEnterAndShowsNoTypedKey) {
  SkivalRun run(Script()
                    .parameters("4", "", "( 2 , 2 )")
                    .matrix(kFourVertexRows)
                    .choose(kRun)
                    .keys("ab<Left> <Enter>"));
  run.run();
  // The waits after "a", "b", Left and the blank (the last wait is the menu's): the box as it
  // was drawn.
  const std::vector<platform::Screen>& waits = run.waits();
  // The loop starts at size() - 5, which is unsigned and would wrap to a huge index with fewer
  // waits. The sixth wait from the end is the box before "a" was typed.
  ASSERT_GE(waits.size(), 6u);
  // With 10 waits this visits 5, 6, 7 and 8, one for each key that must change nothing; 9 is the
  // menu's wait after Enter and is left out by the i + 1.
  for (std::size_t i = waits.size() - 5; i + 1 < waits.size(); ++i) {
    EXPECT_EQ(waits[i].text(38, 15, 6), "╔════╗") << i;
    EXPECT_EQ(waits[i].text(38, 16, 6), "║ OK ║") << i;
    EXPECT_EQ(waits[i].text(38, 17, 6), "╚════╝") << i;
  }
  // Enter closed the box: the menu waits.
  EXPECT_EQ(run.screen().text(25, 25, 34), "    ГЛАВНОЕ МЕНЮ  Quit->выход     ");
}

// The pause between pages is known by its status text. The comparison is with the full field of 34
// characters, so the blanks on both sides of the words count.
bool asks_to_go_on(const platform::Screen& s) {
  return s.text(25, 25, 34) == "          Нажмите \"ВВОД\"          ";
}

// 40 vertices, only D[40][1] = 1: vertex 40 seeds the one piece, 1 joins it, and without further
// candidates 2 … 39 follow. 46 lines: the heading and vertices 1-17 make the first page of 20,
// vertices 18-37 the second, the rest the last.
TEST(SkivalRunScreen, ManyVerticesPausePageByPageAndPieceLinesBreakBetweenNumbers) {
  // The format of one piece with all 40 vertices makes its line too long for one row, so this run
  // covers the paging and the line break together. The first Enter leads to page two, the second
  // to the last page.
  SkivalRun run(Script()
                    .parameters("40", "", "( 40 )")
                    .matrix({"40 1 1"})
                    .choose(kRun)
                    .keys("x<Enter><Enter>"));
  run.run();
  const std::vector<platform::Screen>& waits = run.waits();
  // The pause is searched for instead of counted from the start, because the typing of the
  // parameters and of the matrix adds waits of its own before it.
  const auto first = std::find_if(waits.begin(), waits.end(), asks_to_go_on);
  ASSERT_NE(first, waits.end());
  EXPECT_EQ(text_from(*first, 2, 3), "      РЕЗУЛЬТАТЫ  РАЗРЕЗАНИЯ ГРАФА");
  // Three heading lines take rows 3 to 5, so vertex v of the first page stands on row v + 5:
  // vertex 17 on row 22, the twentieth line.
  EXPECT_EQ(text_from(*first, 2, 22), "           0           0");  // vertex 17
  EXPECT_EQ(text_from(*first, 2, 23), "");
  // "x" changed nothing; Enter showed the second page.
  ASSERT_TRUE(asks_to_go_on(*(first + 1)));
  EXPECT_EQ(text_from(*(first + 1), 2, 23), "");
  const platform::Screen& second = *(first + 2);
  ASSERT_TRUE(asks_to_go_on(second));
  EXPECT_EQ(text_from(second, 2, 3), "           0           0");   // vertex 18
  EXPECT_EQ(text_from(second, 2, 22), "           0           0");  // vertex 37
  EXPECT_EQ(text_from(second, 2, 23), "");

  const platform::Screen last = run.screen();
  // The status text is back to that of Run: the last page ends with the box, not with another
  // pause.
  EXPECT_EQ(last.text(25, 25, 34), "               Счет               ");
  // Page three begins with vertex 38 on row 3, so vertex 40 is on row 5; row 6 is the blank line
  // before the pieces.
  EXPECT_EQ(text_from(last, 2, 5), "           1           1");  // vertex 40
  // This line has 76 characters, and " 26" would make 79, one more than the 78 columns inside the
  // frame. The rest is indented by 8, the length of "Кусок 1:", so the numbers stand under each
  // other.
  EXPECT_EQ(text_from(last, 2, 7),
            "Кусок 1:40 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25");
  EXPECT_EQ(text_from(last, 2, 8), "        26 27 28 29 30 31 32 33 34 35 36 37 38 39");
  EXPECT_EQ(last.text(38, 16, 6), "║ OK ║");
}

// The sizes 0 and 4 add up to the 4 vertices, so the dialogue accepts the format and the fault
// comes to light in the cut itself. The seed of the first piece is already listed when the message
// takes the place of the second piece.
TEST(SkivalRunScreen, APieceThatCannotBeMadeEndsTheCut) {
  SkivalRun run(Script().parameters("4", "", "( 0 , 4 )").matrix(kFourVertexRows).choose(kRun));
  const platform::Screen s = run.run().screen();
  EXPECT_EQ(text_from(s, 2, 11), "Кусок 1:1");
  EXPECT_EQ(text_from(s, 2, 12), "Не Верно Много Уважаемый !!!");
}

// The typed order decides which piece a vertex seeds: 3 comes first and begins piece 1, 2 begins
// piece 2. Vertex 1, joined to 3 by weight 2, goes into piece 1, and 4 is left for piece 2.
TEST(SkivalRunScreen, ForbiddenVerticesSeedTheirPieces) {
  SkivalRun run(Script().parameters("4", "3 2", "( 2 , 2 )").matrix(kFourVertexRows).choose(kRun));
  const platform::Screen s = run.run().screen();
  EXPECT_EQ(text_from(s, 2, 11), "Кусок 1:3 1");
  EXPECT_EQ(text_from(s, 2, 12), "Кусок 2:2 4");
}

TEST(SkivalRunScreen, VerticesWithoutAFormatAreNoCut) {
  // Ош. 02 ends InputT after the vertex count, before any format was typed.
  SkivalRun run(Script().choose(kInputT).line("2").keys("yy").line("1 2 3").keys("y").choose(kRun));
  const platform::Screen s = run.run().screen();
  // The count of 2 was kept, so two vertices are listed, with zeros because no matrix was typed.
  // The message follows the blank row 8 at once, without any piece line before it.
  EXPECT_EQ(text_from(s, 2, 6), "           0           0");
  EXPECT_EQ(text_from(s, 2, 7), "           0           0");
  EXPECT_EQ(text_from(s, 2, 8), "");
  EXPECT_EQ(text_from(s, 2, 9), "Не Верно Много Уважаемый !!!");
}

}  // namespace
}  // namespace skival
