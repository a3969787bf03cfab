// The parameter dialogue (InputT) and the listing of the parameters (ListT), run headless.
#include <gtest/gtest.h>

#include <string>

#include "skival/screens/tests/screen_test_support.hpp"

namespace skival {
namespace {

using testing::Script;
using testing::SkivalRun;
using testing::text_from;

// The status line text (34 characters from column 25), trailing blanks left out.
std::string status(const platform::Screen& s) {
  // The field is read at its full width of 34, the status_width of the shell, and then trimmed, so
  // the tests need not repeat the padding on the right.
  std::string text = s.text(25, 25, 34);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A listed line left of the question window (columns 2 … 48).
std::string listed(const platform::Screen& s, int row) {
  // The frame of the question window begins in column 49 and shares the upper rows with the list;
  // reading to the end of the row would mix its characters into the line.
  std::string text = s.text(2, row, 47);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Spells out the gap between a typed text and the "Y/N ?" after it. The question itself begins
// with a blank, so a gap of 8 means that its field starts 7 columns after the end of the text.
std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// The variant with 5 vertices is typed first so that there is a valid count which the refused one
// could overwrite.
TEST(SkivalParameters, AHundredVerticesGiveError01AndKeepTheCount) {
  SkivalRun run(Script().parameters("5", "", "( 5 )").choose(kInputT).line("100").keys("y"));
  const platform::Screen s = run.run().screen();
  EXPECT_EQ(text_from(s, 3, 3), " количество вершин ?");
  EXPECT_EQ(text_from(s, 3, 4), "100" + blanks(7) + "Y/N ?");  // column 3 + 10
  // The message follows only after Y has confirmed the number: the range is checked on the
  // confirmed count, not while it is typed.
  EXPECT_EQ(text_from(s, 3, 5), "Ош. 01:Количество вершин больше 99");
  EXPECT_EQ(status(s), "         ввод параметров");  // the menu comes back without its text
  EXPECT_FALSE(s.cursor_visible);

  // The dialogue does not show the stored count, so a second run goes on to ListT to read it
  // there.
  SkivalRun listed_run(
      Script().parameters("5", "", "( 5 )").choose(kInputT).line("100").keys("y").choose(kListT));
  EXPECT_EQ(listed(listed_run.run().screen(), 4), " Кол-во вершин  : 5");
}

// The upper limit itself, next to the refused 100 of the test above.
TEST(SkivalParameters, NinetyNineVerticesAreAccepted) {
  SkivalRun run(Script().parameters("99", "", "( 99 )").choose(kListT));
  const platform::Screen s = run.run().screen();
  EXPECT_EQ(listed(s, 4), " Кол-во вершин  : 99");
  // The format is listed as pairs of piece number and size: piece 1 with 99 vertices.
  EXPECT_EQ(text_from(s, 2, 6), "** Формат   Разреза **   :   1,99");
}

// Each round takes two rows, one for the prompt and one for the number with its question. The
// refused 5 stays visible on row 4, the second round uses rows 5 and 6, and the dialogue goes on
// at row 7.
TEST(SkivalParameters, NToTheVertexQuestionAsksForTheCountAgain) {
  SkivalRun run(Script().choose(kInputT).line("5").keys("n").line("7").keys("y"));
  const platform::Screen s = run.run().screen();
  EXPECT_EQ(text_from(s, 3, 3), " количество вершин ?");
  EXPECT_EQ(text_from(s, 3, 4), "5" + blanks(7) + "Y/N ?");
  EXPECT_EQ(text_from(s, 3, 5), " количество вершин ?");
  EXPECT_EQ(text_from(s, 3, 6), "7" + blanks(7) + "Y/N ?");
  EXPECT_EQ(text_from(s, 3, 7), "Есть Запрещенные вершины Y/N ?");
}

TEST(SkivalParameters, AnotherKeyRepeatsOnlyTheQuestion) {
  // None of the three keys is Y or N, and Enter is no silent yes.
  SkivalRun run(Script().choose(kInputT).line("5").keys("x<PgDn><Enter>"));
  run.run();
  // The script ran out of keys while the question was still waiting, so the dialogue neither went
  // on nor returned to the menu.
  EXPECT_TRUE(run.result.script_ended);
  const platform::Screen s = run.screen();
  EXPECT_EQ(text_from(s, 3, 4), "5" + blanks(7) + "Y/N ?");
  EXPECT_EQ(text_from(s, 2, 5), "");
  EXPECT_EQ(s.cursor_row, 4);  // still on the question's row

  // The ignored keys leave the question usable, and a capital Y counts like the small one used in
  // the other tests.
  SkivalRun answered(Script().choose(kInputT).line("5").keys("x<PgDn>Y"));
  EXPECT_EQ(text_from(answered.run().screen(), 3, 5), "Есть Запрещенные вершины Y/N ?");
}

TEST(SkivalParameters, TheFormatMustAddUpToTheVertexCount) {
  // 3 + 4 + 5 = 12 is the vertex count. The number of pieces is never typed: it follows from the
  // format, here 3.
  SkivalRun fits(Script().parameters("12", "", "( 3 , 4 , 5 )").choose(kListT));
  const platform::Screen listed = fits.run().screen();
  EXPECT_EQ(text_from(listed, 2, 5), " Кол-во Кусков        : 3");
  EXPECT_EQ(text_from(listed, 2, 6), "** Формат   Разреза **   :   1,3 2,4 3,5");

  // In "yn" the "y" confirms the count and the "n" answers that there are no forbidden vertices,
  // so the format comes next. Its sum of 12 does not fit 11 vertices.
  SkivalRun wrong(Script().choose(kInputT).line("11").keys("yn").line("( 3 , 4 , 5 )").keys("y"));
  const platform::Screen s = wrong.run().screen();
  EXPECT_EQ(text_from(s, 3, 6), "**** Формат разреза ****");
  EXPECT_EQ(text_from(s, 3, 7), "( 3 , 4 , 5 )" + blanks(8) + "Y/N ?");  // " Y/N ? " at 23
  EXPECT_EQ(text_from(s, 3, 8), "Не верно,введите снова");
  // Unlike the numbered errors, a wrong format does not end the dialogue: the format alone is
  // asked for again, with its prompt below the message and the cursor waiting on the row after it.
  EXPECT_EQ(text_from(s, 3, 9), "**** Формат разреза ****");
  EXPECT_EQ(s.cursor_row, 10);

  // 3 + 4 + 4 = 11 now fits. The new sizes replace the refused ones: the list has three pairs, not
  // six.
  SkivalRun again(Script()
                      .choose(kInputT)
                      .line("11")
                      .keys("yn")
                      .line("( 3 , 4 , 5 )")
                      .keys("y")
                      .line("( 3 , 4 , 4 )")
                      .keys("y")
                      .choose(kListT));
  EXPECT_EQ(text_from(again.run().screen(), 2, 6), "** Формат   Разреза **   :   1,3 2,4 3,4");
}

// Each forbidden vertex seeds a piece of its own, so three of them cannot be placed in two pieces.
// Three is fewer than the 6 vertices, so the list passes its own check, and the conflict can show
// only once the format has given the number of pieces.
TEST(SkivalParameters, MoreForbiddenVerticesThanPiecesGiveError04) {
  SkivalRun run(Script().parameters("6", "1 2 3", "( 3 , 3 )"));
  const platform::Screen s = run.run().screen();
  EXPECT_EQ(text_from(s, 3, 5), "Есть Запрещенные вершины Y/N ?");
  EXPECT_EQ(text_from(s, 3, 6), "Ввод запрещ.верш.   ?");
  EXPECT_EQ(text_from(s, 3, 7), "1 2 3" + blanks(8) + "Y/N ?");
  EXPECT_EQ(text_from(s, 3, 8), "**** Формат разреза ****");
  // Row 9 holds the typed format, and the message stands right below it. Blanks at the end of the
  // message constant do not matter here, as text_from leaves trailing blanks out.
  EXPECT_EQ(text_from(s, 3, 10), "Ош. 04:Количество Запрещенных Вершин  больше Количества  Кусков");
  // A hidden cursor shows that the dialogue is over and the menu waits; after "Не верно,введите
  // снова" it would stand ready for the next line.
  EXPECT_FALSE(s.cursor_visible);
}

TEST(SkivalParameters, WrongForbiddenVerticesAreTypedAgain) {
  // Two refused lists and a good one in a single dialogue. Each refusal uses three rows: prompt,
  // typed line and message, so the prompts stand on rows 6, 9 and 12.
  SkivalRun run(Script()
                    .choose(kInputT)
                    .line("4")
                    .keys("yy")
                    .line("5")  // no vertex of the graph
                    .keys("y")
                    .line("2 2")  // one vertex twice
                    .keys("y")
                    .line("3 2")
                    .keys("xy"));  // another key asks two rows lower
  const platform::Screen s = run.run().screen();
  EXPECT_EQ(text_from(s, 3, 7), "5" + blanks(8) + "Y/N ?");
  EXPECT_EQ(text_from(s, 3, 8), "Не верно,введите снова");
  EXPECT_EQ(text_from(s, 3, 9), "Ввод запрещ.верш.   ?");
  EXPECT_EQ(text_from(s, 3, 11), "Не верно,введите снова");
  // The text ends in column 5 and the question starts at 13. After the "x" it is asked again in
  // the same column, two rows lower, and row 14 between them stays blank.
  EXPECT_EQ(text_from(s, 3, 13), "3 2" + blanks(8) + "Y/N ?");
  EXPECT_EQ(text_from(s, 3, 14), "");
  EXPECT_EQ(text_from(s, 3, 15), blanks(11) + "Y/N ?");  // " Y/N ? " at column 13
  EXPECT_EQ(text_from(s, 3, 16), "**** Формат разреза ****");

  // The same dialogue carried to its end, with one refusal, to see what is stored: nothing is left
  // of the refused 5.
  SkivalRun corrected(Script()
                          .choose(kInputT)
                          .line("4")
                          .keys("yy")
                          .line("5")
                          .keys("y")
                          .line("3 2")
                          .keys("y")
                          .line("( 2 , 2 )")
                          .keys("y")
                          .choose(kListT));
  // The vertices are listed as typed, 3 before 2, not sorted. The order must survive because it
  // decides which piece each of them seeds.
  EXPECT_EQ(text_from(corrected.run().screen(), 2, 5), " ** Запрещ. верш. **   :    3 2");
}

// A typed line too long for its row wraps in the window: the question follows the end of the
// text, and the next prompt comes below it, so nothing typed is covered.
TEST(SkivalParameters, QuestionsAndPromptsAfterALongTypedLineLeaveItVisible) {
  std::string forty;  // "1 2 … 40": 110 characters, columns 3-79 of row 7 and 2-34 of row 8
  for (int v = 1; v <= 40; ++v) forty += (v > 1 ? " " : "") + std::to_string(v);
  // With 99 vertices all of 1 to 40 are valid and different, so the length of the line is the one
  // thing out of the ordinary.
  SkivalRun run(Script().choose(kInputT).line("99").keys("yy").line(forty).keys("y"));
  const platform::Screen s = run.run().screen();
  // The typed line begins in column 3, but its continuation begins in column 2, at the edge of the
  // window. So 77 characters fit on row 7 and the other 33 fill columns 2 to 34 of row 8.
  EXPECT_EQ(s.text(3, 7, 77), forty.substr(0, 77));
  // The distance is counted from the end of the wrapped text, 34 + 8 = 42, not from the row where
  // typing began.
  EXPECT_EQ(text_from(s, 2, 8), forty.substr(77) + blanks(8) + "Y/N ?");  // " Y/N ? " at 42
  EXPECT_EQ(text_from(s, 3, 9), "**** Формат разреза ****");

  // A line that ends too near the frame for the question: the question goes to the next row.
  const std::string seventy_four = forty.substr(0, 74);  // "1 2 … 28", up to column 76
  SkivalRun near(Script().choose(kInputT).line("99").keys("yy").line(seventy_four).keys("y"));
  const platform::Screen n = near.run().screen();
  EXPECT_EQ(text_from(n, 3, 7), seventy_four);
  // Columns 77 to 79 are all that is left after the text, and " Y/N ? " needs seven. The next
  // prompt then goes below the question, not below the text.
  EXPECT_EQ(text_from(n, 3, 8), " Y/N ?");  // " Y/N ? " at column 3
  EXPECT_EQ(text_from(n, 3, 9), "**** Формат разреза ****");

  // One that still leaves room before the frame: the question stands against it.
  const std::string sixty_five = forty.substr(0, 65);  // "1 2 … 25", up to column 67
  SkivalRun room(Script().choose(kInputT).line("99").keys("yy").line(sixty_five).keys("y"));
  const platform::Screen r = room.run().screen();
  // The text ends in column 67, so the usual place would be 67 + 8 = 75 and the question would run
  // to 81. Moved back to 73 it ends in 79, the last column inside the frame, and still does not
  // touch the text.
  EXPECT_EQ(text_from(r, 3, 7), sixty_five + blanks(6) + "Y/N ?");  // " Y/N ? " at 73
  EXPECT_EQ(text_from(r, 3, 8), "**** Формат разреза ****");
}

// The list is wrong in two ways, as 3 is also no vertex of this graph. Ош. 02 appears and not the
// request to type again, so the length of the list is checked before its members.
TEST(SkivalParameters, MoreForbiddenVerticesThanVerticesGiveError02) {
  SkivalRun run(Script().choose(kInputT).line("2").keys("yy").line("1 2 3").keys("y"));
  const platform::Screen s = run.run().screen();
  EXPECT_EQ(text_from(s, 3, 8),
            "Ош. 02:Количество Запрещенных Вершин Больше Количества Вершин в Графе");
  // The list is not kept; the vertex count is.
  SkivalRun listed_run(
      Script().choose(kInputT).line("2").keys("yy").line("1 2 3").keys("y").choose(kListT));
  const platform::Screen l = listed_run.run().screen();
  EXPECT_EQ(listed(l, 4), " Кол-во вершин  : 2");
  // The line of forbidden vertices would stand on row 5; the number of pieces is there instead,
  // because no list was stored. It is 0, as the dialogue ended before the format.
  EXPECT_EQ(text_from(l, 2, 5), " Кол-во Кусков        : 0");
}

TEST(SkivalParameters, TwentyPromptRowsClearTheWindow) {
  Script nine;
  nine.choose(kInputT);
  // Each "n" refuses the count and costs two rows, so nine rounds fill rows 3 to 20.
  for (int i = 0; i < 9; ++i) nine.line("1").keys("n");
  SkivalRun before(nine);
  const platform::Screen b = before.run().screen();
  // Row 21 still takes a prompt, with the typing on row 22, the last but one of the window.
  EXPECT_EQ(text_from(b, 3, 21), " количество вершин ?");  // prompt rows 3 … 20 used
  EXPECT_EQ(b.cursor_row, 22);

  // A copy of the nine rounds plus one more: 20 rows, 3 to 22, are used, and the next prompt would
  // come on row 23.
  Script ten = nine;
  ten.line("1").keys("n");
  SkivalRun after(ten);
  const platform::Screen s = after.run().screen();
  EXPECT_EQ(text_from(s, 3, 3), " количество вершин ?");
  // Every row down to 23 is checked, since a clear that stopped early would leave old prompts
  // below the new one.
  for (int row = 4; row <= 23; ++row) EXPECT_EQ(text_from(s, 2, row), "") << "row " << row;
  EXPECT_EQ(s.cursor_row, 4);
}

// Here the dialogue reaches row 22 after an odd number of rows, because the question about
// forbidden vertices takes one row and not two. The prompt of row 21 in the test above stays in
// place; one row further down the window is cleared first.
TEST(SkivalParameters, APromptOnRow22StartsAClearedWindow) {
  Script script;
  script.choose(kInputT);
  for (int i = 0; i < 8; ++i) script.line("1").keys("n");  // prompt rows 3 … 18
  // The first "y" accepts the count and the second answers the question, which calls for the
  // prompt of the forbidden list on row 22.
  script.line("1").keys("yy");                             // count on 19 and 20, the question on 21
  SkivalRun run(script);
  const platform::Screen s = run.run().screen();
  EXPECT_EQ(text_from(s, 3, 3), "Ввод запрещ.верш.   ?");
  for (int row = 4; row <= 23; ++row) EXPECT_EQ(text_from(s, 2, row), "") << "row " << row;
  EXPECT_EQ(s.cursor_row, 4);
}

// Two forbidden vertices for three pieces are allowed, unlike three for two pieces, but they leave
// one piece without a given seed, and the listing draws attention to that with its note.
TEST(SkivalParameters, ListsForbiddenVerticesWithTheNote) {
  SkivalRun run(Script().parameters("6", "1 2", "( 2 , 2 , 2 )").choose(kListT));
  const platform::Screen s = run.run().screen();
  testing::expect_screen(s, R"(
ААААInputTААААInputDААААListTААААListDААААRunААААPrintААААHelpААААQuiTАААААААААА
╔═══════════════════════════════════════════════╔══════════════════════════════╗
║ **** Параметры вашего варианта ****           ║ Данные ввели правильно Y/N ? ║
║ Кол-во вершин  :6                             ╚══════════════════════════════╝
║ ** Запрещ. верш. **   :    1 2                                               ║
║Кол-во Кусков    :  3                                                         ║
║** Формат Разреза **    :    1,2 2,2 3,2                                      ║
║ Примечание:  ВНИМАНИЕ !!!                                                    ║
║                                                                              ║
║Количество Запрещенных Вершин  меньше Количества Кусков                       ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝
АААААААААААААААААААААААА         вывод параметров         АААААААААААААААААААААА)");
  EXPECT_EQ(s.attribute(51, 3), 0x4F);                 // white on red
  EXPECT_FALSE(run.machine.frontend.tones().empty());  // the bell before the note
}

TEST(SkivalParameters, ListsWithoutForbiddenVerticesAndNAsksAgain) {
  SkivalRun run(Script().parameters("12", "", "( 3 , 4 , 5 )").choose(kListT).keys("y"));
  // The last wait is the menu's after "y", so the one before it holds the list with its question.
  run.run();
  // The screen of the question, before the menu's.
  const platform::Screen& shown = run.waits()[run.waits().size() - 2];
  EXPECT_EQ(listed(shown, 3), " **** Параметры вашего варианта ****");
  EXPECT_EQ(listed(shown, 4), " Кол-во вершин  : 12");
  // Without the line of forbidden vertices the format is on row 6 and a note would begin here. No
  // forbidden vertices at all is also fewer than the 3 pieces, yet it calls for no note.
  EXPECT_EQ(listed(shown, 7), "");               // no note
  EXPECT_EQ(text_from(run.screen(), 2, 3), "");  // Y clears the window
  EXPECT_EQ(status(run.screen()), "    ГЛАВНОЕ МЕНЮ  Quit->выход");

  // N leads straight into the dialogue without a stop at the menu: the window starts afresh on row
  // 3 and the status text is that of InputT, though ListT was chosen.
  SkivalRun again(Script().parameters("12", "", "( 3 , 4 , 5 )").choose(kListT).keys("n"));
  const platform::Screen s = again.run().screen();
  EXPECT_EQ(text_from(s, 3, 3), " количество вершин ?");
  EXPECT_EQ(status(s), "         ввод параметров");
}

}  // namespace
}  // namespace skival
