// The three input modes run headless: prompts, scrolling, "@", the error messages, the quit
// letter; and the messages of RT and RK on schemes and matrices that give no result.
#include <gtest/gtest.h>

#include "tabsynt/screens/tests/screen_test_support.hpp"

namespace tabsynt {
namespace {

using testing::choose;
using testing::framed;
using testing::kExampleArrays;
using testing::kTitle;
using testing::status;
using testing::TabsyntRun;

// The padded menu text of the quit entry, which doubles as the idle status line: seeing it means
// that the mode has ended and the menu bar is in control.
const std::string kMainText = "       ГЛАВНОЕ МЕНЮ  Quit->выход         ";

// Lines typed one after another, each ended by Enter.
std::string typed(const std::vector<std::string>& lines) {
  std::string keys;
  for (const std::string& line : lines) keys += line + "<Enter>";
  return keys;
}

TEST(TabsyntInput, PromptsStandAtColumnFiveOneRowAfterAnother) {
  // The Enter after the title picks entry M, where the bar stands at the start. Elsewhere
  // choose(from, to) moves the bar from one entry to another, so its first number must be the
  // entry the bar was left on.
  TabsyntRun run(std::string(kTitle) + "<Enter>1 0 2<Enter>2 0 3<Enter>");
  run.run();
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.line(3), framed("1 0 2", 5));
  EXPECT_EQ(s.line(4), framed("2 0 3", 5));
  EXPECT_EQ(s.cursor_column, 5);
  EXPECT_EQ(s.cursor_row, 5);
  EXPECT_TRUE(s.cursor_visible);
  EXPECT_EQ(status(s), "          ввод массива М  (ГМП)          ");
}

TEST(TabsyntInput, FromRowTwentyThreeOnTheFrameScrollsOneLineALine) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 22; ++i) lines.push_back(std::to_string(i) + " 0 1");
  TabsyntRun run(std::string(kTitle) + "<Enter>" + typed(lines));
  run.run();
  const platform::Screen s = run.screen();
  // Lines 1 and 2 have scrolled away; the next prompt is on row 23.
  for (int r = 3; r <= 22; ++r) EXPECT_EQ(s.line(r), framed(lines[r - 1], 5)) << s.dump();
  EXPECT_EQ(s.line(23), framed());
  EXPECT_EQ(s.cursor_row, 23);
  EXPECT_EQ(s.cursor_column, 5);
}

TEST(TabsyntInput, OnlyAtOnAFreshInputReturnsAtOnce) {
  TabsyntRun run(std::string(kTitle) + "<Enter>@<Enter>" + choose(1, 6) + "e");
  run.run();
  // LM of an empty array still writes row 1 and asks.
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.text(3, 3, 9), "00 00,00 ");
  EXPECT_EQ(s.text(3, 4, 9), std::string(9, ' '));
  EXPECT_EQ(s.text(30, 3, 17), "правильно (Y/N) ?");
}

TEST(TabsyntInput, AtEndsTheInputWithTheMainStatus) {
  // These keys type M and then UV and leave the bar on entry 2, so the screen checked here is the
  // one after the UV input has ended.
  TabsyntRun run(kExampleArrays);
  run.run();
  const platform::Screen s = run.screen();
  for (int r = 3; r <= 23; ++r) EXPECT_EQ(s.line(r), framed());
  EXPECT_EQ(status(s), kMainText);
  EXPECT_FALSE(s.cursor_visible);
}

TEST(TabsyntInput, RowNumbersOfThreeDigitsInMAndUv) {
  struct Case {
    std::string keys, message;
  };
  // The rejected line ends the mode by itself: no @ is typed, yet the menu is back. The UV case
  // has no M before it, so its message depends on the row number alone.
  for (const Case& c : {
           Case{"<Enter>1 0 2<Enter>100 0 2<Enter>", "Ош. 01 :количество вершин больше 99"},
           Case{choose(1, 2) + "123 1 1<Enter>", "Ош. 02:количество условных вершин больше 99"},
       }) {
    TabsyntRun run(std::string(kTitle) + c.keys);
    run.run();
    const platform::Screen s = run.screen();
    // Written on row 23 with a line end, so the frame's inside scrolls and it stands on row 22.
    EXPECT_EQ(s.line(22), framed(c.message, 5)) << s.dump();
    EXPECT_EQ(s.line(23), framed());
    EXPECT_FALSE(s.cursor_visible);
    // The menu waits under its own status line.
    EXPECT_EQ(status(s), kMainText);
  }
}

TEST(TabsyntInput, MatrixRowsUpTo250AreAcceptedAndRow251IsError03) {
  // A row number may leap ahead: 250 is typed with no rows before it, which tests the limit
  // without typing 250 lines.
  TabsyntRun ok(std::string(kTitle) + choose(1, 3) + "250 1 2<Enter>@<Enter>");
  ok.run();
  EXPECT_EQ(status(ok.screen()), kMainText);
  TabsyntRun bad(std::string(kTitle) + choose(1, 3) + "251 1 2<Enter>");
  bad.run();
  const platform::Screen s = bad.screen();
  // Unlike errors 01 and 02 above, this message does not scroll up to row 22, and the cursor stays
  // visible.
  EXPECT_EQ(s.line(23), framed("Ош. 03:количество переходов больше допустимого(250)", 5));
  EXPECT_TRUE(s.cursor_visible);
  EXPECT_EQ(status(s), kMainText);
}

TEST(TabsyntInput, ANumberAboveTheVertexCountIsError04) {
  std::vector<std::string> lines;
  // Twelve rows make the vertex count 12, and row 5 points to 13, the smallest number out of
  // range. A row may point forward to a vertex typed later, as 1 0 2 does in other tests, so the
  // range can be judged only once @ has ended the input.
  for (int i = 1; i <= 12; ++i) lines.push_back(i == 5 ? "5 0 13" : std::to_string(i) + " 0 1");
  lines.push_back("@");
  TabsyntRun run(std::string(kTitle) + "<Enter>" + typed(lines));
  run.run();
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.line(3),
            framed("Ош. 04:в строке 5 есть число превыщающее максимальное число вершин 12", 3));
  for (int r = 4; r <= 23; ++r) EXPECT_EQ(s.line(r), framed());
  EXPECT_FALSE(s.cursor_visible);
  EXPECT_EQ(status(s), kMainText);
}

TEST(TabsyntInput, AUvVertexAboveTheVertexCountIsError04) {
  // The middle number of a UV row is a vertex and the last one a condition. Vertex 3 in row 1
  // passes, while vertex 7 in row 2 is above the 5 vertices of the example's M.
  TabsyntRun run(kExampleArrays + choose(2, 2) + "1 3 1<Enter>2 7 2<Enter>@<Enter>");
  run.run();
  EXPECT_EQ(run.screen().line(3),
            framed("Ош. 04:в строке 2 есть число превыщающее максимальное число вершин 5", 3));
}

TEST(TabsyntInput, ALineWithQEndsTheProgramAndLeavesTheScreen) {
  // The quit letter counts in either case and behind other text, so the line need not be a lone Q.
  for (const char* line : {"9 0 QUIT", "4 q"}) {
    TabsyntRun run(std::string(kTitle) + "<Enter>1 0 2<Enter>" + line + "<Enter>");
    run.run();
    EXPECT_TRUE(run.ended_with(0)) << line;
    EXPECT_EQ(run.screen().line(4), framed(line, 5));
  }
}

TEST(TabsyntInput, ExtendedKeysInALineAreNotTyped) {
  // Without the two extended keys the line reads 3 0 4. Row 3 is the one typed, but the listing
  // starts at row 1 on screen row 3, so it is looked for on screen row 5.
  TabsyntRun run(std::string(kTitle) + "<Enter>3 0<PgDn><AltF10> 4<Enter>@<Enter>" + choose(1, 6) +
                 "e");
  run.run();
  EXPECT_FALSE(run.result.exit_code.has_value());
  EXPECT_EQ(run.screen().text(3, 5, 9), "03 00,04 ");
}

TEST(TabsyntInput, ALineForRowZeroIsIgnoredAndTheInputGoesOn) {
  // Rows count from 1, so 0 and -1 address nothing. Neither line ends the input, and row 1 typed
  // after them is still taken.
  TabsyntRun run(std::string(kTitle) + "<Enter>0 5 5<Enter>-1 0 2<Enter>1 0 1<Enter>@<Enter>" +
                 choose(1, 6) + "e");
  run.run();
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.text(3, 3, 9), "01 00,01 ");
  // Only row 1 was stored: the listing ends after it.
  EXPECT_EQ(s.text(3, 4, 9), std::string(9, ' '));
}

TEST(TabsyntInput, ALongLineWrapsInsideTheFrameAndTheNextPromptComesBelowIt) {
  // 260 characters typed: the first 255 are taken, 75 from column 5 and 78 a row from column 2
  // (75 + 78 + 78 + 24); the next line's prompt is on the row after them.
  const std::string line = "1 0 2 " + std::string(254, '7');
  TabsyntRun run(std::string(kTitle) + "<Enter>" + line + "<Enter>2 0 3<Enter>");
  run.run();
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.line(3), framed(line.substr(0, 75), 5)) << s.dump();
  EXPECT_EQ(s.line(4), framed(std::string(78, '7')));
  EXPECT_EQ(s.line(5), framed(std::string(78, '7')));
  EXPECT_EQ(s.line(6), framed(std::string(24, '7')));
  EXPECT_EQ(s.line(7), framed("2 0 3", 5));
  EXPECT_EQ(s.cursor_row, 8);
  EXPECT_EQ(s.cursor_column, 5);
}

TEST(TabsyntInput, ALongLineOnTheLastRowScrollsTheFramesInside) {
  // 21 lines bring the prompt to row 23; a line of 100 characters then stands on rows 21-22.
  std::vector<std::string> lines;
  for (int i = 1; i <= 21; ++i) lines.push_back(std::to_string(i) + " 0 1");
  const std::string line = "22 0 1 " + std::string(93, '5');
  TabsyntRun run(std::string(kTitle) + "<Enter>" + typed(lines) + line + "<Enter>");
  run.run();
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.line(20), framed(lines[20], 5)) << s.dump();
  EXPECT_EQ(s.line(21), framed(line.substr(0, 75), 5));
  EXPECT_EQ(s.line(22), framed(std::string(25, '5')));
  EXPECT_EQ(s.line(23), framed());
  EXPECT_EQ(s.cursor_row, 23);
  EXPECT_EQ(s.cursor_column, 5);
}

TEST(TabsyntInput, BackspaceAtTheStartOfAWrappedRowErasesTheEndOfTheRowAbove) {
  // 75 characters fill row 3 from column 5; the 76th goes back onto column 79.
  const std::string line = "1 0 2 " + std::string(69, '7');
  TabsyntRun run(std::string(kTitle) + "<Enter>" + line + "<Backspace><Backspace>89");
  run.run();
  const platform::Screen s = run.screen();
  // The two Backspaces take columns 79 and 78, the last two of the 75 characters. Typing 89 fills
  // them again, and the cursor wraps to column 2 of row 4 as before.
  EXPECT_EQ(s.line(3), framed(line.substr(0, 73) + "89", 5)) << s.dump();
  EXPECT_EQ(s.line(4), framed());
  EXPECT_EQ(s.cursor_row, 4);
  EXPECT_EQ(s.cursor_column, 2);
}

TEST(TabsyntInput, AQuitLetterOrAnAtFarIntoALineIsSeen) {
  // The 75th character of the line: Q ends the program, @ ends the input.
  const std::string start = "1 0 1 " + std::string(68, ' ');
  TabsyntRun quit(std::string(kTitle) + "<Enter>" + start + "Q<Enter>");
  quit.run();
  EXPECT_TRUE(quit.ended_with(0));
  // Row 1 is typed on a line of its own first, so the listing shows it whether or not the numbers
  // in front of the far @ are taken.
  TabsyntRun at(std::string(kTitle) + "<Enter>1 0 1<Enter>" + start + "@<Enter>" + choose(1, 6) +
                "e");
  at.run();
  const platform::Screen s = at.screen();
  EXPECT_EQ(s.text(3, 3, 9), "01 00,01 ") << s.dump();
  EXPECT_EQ(s.text(30, 3, 17), "правильно (Y/N) ?");
}

// --- RT and RK without a result ---------------------------------------------------------------

TEST(TabsyntTable, ASchemeThatIsNotWellFormedBuildsNoTable) {
  struct Case {
    std::string keys, message;
  };
  // In the first case vertex 2 leads to 0, which is not above the vertex count, so the M input
  // lets it through and RT is the one to report it. In the second, vertex 3 has two successors, 4
  // and 5, which makes it conditional, but no UV row names it.
  for (const Case& c : {
           Case{"<Enter>1 0 2<Enter>2 0 0<Enter>@<Enter>" + choose(1, 4),
                "Ош. 06:вершина 2 ведет к вершине, которой нет в массиве М "},
           Case{"<Enter>1 0 2<Enter>2 0 3<Enter>3 4 5<Enter>4 0 1<Enter>5 0 1<Enter>@<Enter>" +
                    choose(1, 4),
                "Ош. 07:условная вершина 3 не описана в массиве УВ "},
       }) {
    TabsyntRun run(std::string(kTitle) + c.keys + "<F2>" + choose(4, 9) + "e");
    run.run();
    // The message stays while the menu waits under its own status; LT then shows no table.
    const platform::Screen& after_rt = run.wait_from_end(3);
    EXPECT_EQ(after_rt.line(22), framed(c.message, 5)) << after_rt.dump();
    EXPECT_EQ(status(after_rt), kMainText);
    const platform::Screen s = run.screen();
    // A fault puts back the kind from before RT, here none, so the header has blanks where the
    // kind would stand.
    EXPECT_EQ(s.text(2, 3, 53), "Структурная Таблица Переходов  === Автомат :      ===");
    EXPECT_EQ(s.text(2, 5, 10), std::string(10, ' '));
  }
}

TEST(TabsyntTable, FTenOrATypedDLeavesTheChoiceWithoutATable) {
  // D has character code 68, the scan code of F10, and so stands in for it.
  for (const char* key : {"<F10>", "D"}) {
    TabsyntRun run(kExampleArrays + choose(2, 4) + key + choose(4, 9) + "e");
    run.run();
    const platform::Screen& after = run.wait_from_end(7);
    EXPECT_EQ(after.line(11), framed()) << key;
    EXPECT_EQ(status(after), kMainText) << key;
    EXPECT_EQ(run.screen().text(2, 3, 53), "Структурная Таблица Переходов  === Автомат :      ===")
        << key;
  }
}

TEST(TabsyntTable, TheTypedScanCodeCharactersOfF1AndF2ChooseTheKindToo) {
  for (const auto& [key, name] :
       {std::pair{";", "МИЛИ"}, std::pair{"<lt>", "МУРА"}, std::pair{"<F1>", "МИЛИ"}}) {
    TabsyntRun run(kExampleArrays + choose(2, 4) + key + "<Enter>" + choose(4, 9) + "e");
    run.run();
    EXPECT_EQ(run.screen().text(47, 3, 4), name) << key;
  }
}

TEST(TabsyntTable, OtherKeysAreIgnoredByTheChoice) {
  // The small d is the near miss: the capital stands in for F10, but this one has another code and
  // leaves the window open.
  TabsyntRun run(kExampleArrays + choose(2, 4) + "x<Up><F3><Enter>d");
  run.run();
  EXPECT_EQ(run.screen().text(23, 11, 34), "   F1:МИЛИ   F2:МУРА   F10:МЕНЮ   ");
}

TEST(TabsyntTable, TheChoiceWindow) {
  TabsyntRun run(kExampleArrays + choose(2, 4));
  run.run();
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.text(20, 11, 41), "║     F1:МИЛИ   F2:МУРА   F10:МЕНЮ      ║");
  // Background 4 and foreground 15, the colours compute_table gives the window.
  EXPECT_EQ(s.attribute(23, 11), 0x4F);
  EXPECT_EQ(status(s), "   счет структурной таблицы переходов    ");
}

TEST(TabsyntEncoding, NoStatesIsError05WithoutTheOkBox) {
  TabsyntRun run(std::string(kTitle) + choose(1, 5));
  run.run();
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.line(3), framed("Ош. 05:матрица переходов пуста ", 5));
  // The middle row of the OK box would begin here, so six spaces show that it did not open and
  // that the menu took over without waiting for Enter.
  EXPECT_EQ(s.text(38, 16, 6), "      ");
  EXPECT_EQ(status(s), kMainText);
}

}  // namespace
}  // namespace tabsynt
