// Entry Run: the characteristics and the pieces on the screen, closed by the "OK" box.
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

  SkivalRun closed(Script()
                       .parameters("4", "", "( 2 , 2 )")
                       .matrix(kFourVertexRows)
                       .choose(kRun)
                       .keys("<Enter>"));
  const platform::Screen after = closed.run().screen();
  EXPECT_EQ(text_from(after, 2, 3), "");
  EXPECT_EQ(after.text(25, 25, 34), "    ГЛАВНОЕ МЕНЮ  Quit->выход     ");
}

TEST(SkivalRunScreen, APieceThatCannotBeMadeEndsTheCut) {
  SkivalRun run(Script().parameters("4", "", "( 0 , 4 )").matrix(kFourVertexRows).choose(kRun));
  const platform::Screen s = run.run().screen();
  EXPECT_EQ(text_from(s, 2, 11), "Кусок 1:1");
  EXPECT_EQ(text_from(s, 2, 12), "Не Верно Много Уважаемый !!!");
}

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
  EXPECT_EQ(text_from(s, 2, 6), "           0           0");
  EXPECT_EQ(text_from(s, 2, 7), "           0           0");
  EXPECT_EQ(text_from(s, 2, 8), "");
  EXPECT_EQ(text_from(s, 2, 9), "Не Верно Много Уважаемый !!!");
}

}  // namespace
}  // namespace skival
