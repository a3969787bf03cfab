// tabsynt's shell run headless: start-up, the bar, the quit rules, the help pager and the exit.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/file_bytes.hpp"
#include "tabsynt/screens/tests/screen_test_support.hpp"

namespace tabsynt {
namespace {

using testing::choose;
using testing::framed;
using testing::kTitle;
using testing::Row;
using testing::status;
using testing::TabsyntRun;

// Plays key scripts through the whole shell and compares the screens it leaves, from the title
// window and the bar to the help pager. Scripts are joined from kTitle and choose(from, to), whose
// entry numbers run from 1 for M to 12 for QUIT. Where a case needs help text, tabsynt.hlp is
// written into the run's directory before run() plays the script. The checks then read waits() for
// the screen at a given key wait, or screen() for the last state.
const std::string kBar = Row("А")
                             .at(5, "M")
                             .at(10, "U")
                             .at(15, "MP")
                             .at(21, "RT")
                             .at(27, "RK")
                             .at(33, "LM")
                             .at(39, "LU")
                             .at(45, "LMP")
                             .at(52, "LT")
                             .at(58, "LK")
                             .at(64, "HELP")
                             .at(72, "QUIT")
                             .str();

// The highlighted entry's column on row 1, 0 when none is highlighted.
int highlighted_column(const platform::Screen& s) {
  // Scanning from the left makes the result the column where the highlighted label begins, such as
  // 33 for LM.
  for (int c = 1; c <= 80; ++c)
    if (s.attribute(c, 1) == 0x70) return c;
  return 0;
}

TEST(TabsyntShell, TitleWindowNamesTheProgramTheCourseAndTheYear) {
  // An empty script still reaches one key wait, the title window's, so waits().front() is that
  // screen with the bar already drawn.
  TabsyntRun run("");
  run.run();
  const platform::Screen& s = run.waits().front();
  EXPECT_EQ(s.line(1), kBar);
  EXPECT_EQ(s.line(10), Row().at(1, "║").at(80, "║").at(33, "ПП  \"TABSYNT\"").str());
  EXPECT_EQ(
      s.line(12),
      Row().at(1, "║").at(80, "║").at(19, "Курс \"Проектирование микропрограммных ЭВМ\"").str());
  EXPECT_EQ(s.line(14), Row().at(1, "║").at(80, "║").at(27, "Синтез управляющих автоматов").str());
  EXPECT_EQ(s.line(15), Row().at(1, "║").at(80, "║").at(31, "Учебный пакет, 2026").str());
  EXPECT_EQ(status(s), "       ГЛАВНОЕ МЕНЮ  Quit->выход         ");
  EXPECT_EQ(s.attribute(33, 10), 0x70);
}

TEST(TabsyntShell, BarWrapsAroundAtBothEnds) {
  TabsyntRun run(std::string(kTitle) + "<Left><Right><Right>");
  run.run();
  const auto& w = run.waits();
  // Four keys give five waits: one before each key and one when the script runs out. The size is
  // asserted first because the indexes below would otherwise read past the vector. Left from M at
  // column 5 lands on QUIT at 72 and Right returns to 5, so the label in column 1 is passed over.
  ASSERT_EQ(w.size(), 5U);
  EXPECT_EQ(highlighted_column(w[1]), 5);
  EXPECT_EQ(highlighted_column(w[2]), 72);
  EXPECT_EQ(highlighted_column(w[3]), 5);
  EXPECT_EQ(highlighted_column(w[4]), 10);
}

TEST(TabsyntShell, TheEntryChosenLastIsHighlightedWhenTheBarComesBack) {
  // LM, then F10 at its output choice: back on the bar with LM highlighted.
  TabsyntRun run(std::string(kTitle) + choose(1, 6) + "<F10>");
  run.run();
  EXPECT_EQ(highlighted_column(run.screen()), 33);
  EXPECT_EQ(status(run.screen()), "       ГЛАВНОЕ МЕНЮ  Quit->выход         ");
}

TEST(TabsyntShell, PgDnAndAltF10NeverQuit) {
  // In the bar, in RT's choice, in a listing's output choice and its question.
  for (const std::string& keys :
       {std::string("<PgDn><AltF10>"), choose(1, 4) + "<PgDn><AltF10><F10>",
        choose(1, 6) + "<PgDn><AltF10>e<PgDn>"}) {
    // The extra Right makes the program read one more key after those under test, so a script that
    // runs out with no exit code shows it was still running.
    TabsyntRun run(std::string(kTitle) + keys + "<Right>");
    run.run();
    EXPECT_FALSE(run.result.exit_code.has_value()) << keys;
    EXPECT_TRUE(run.result.script_ended) << keys;
  }
}

TEST(TabsyntShell, ATypedQOrqEndsTheProgramFromAnyKeyRead) {
  // The reads covered are the bar, RT's choice, LT's output choice, and the question that e leads
  // to from LM's output choice.
  for (const std::string& keys : {std::string("q"), std::string("Q"), choose(1, 4) + "q",
                                  choose(1, 9) + "Q", choose(1, 6) + "eq"}) {
    TabsyntRun run(std::string(kTitle) + keys);
    run.run();
    EXPECT_TRUE(run.ended_with(0)) << keys;
    EXPECT_TRUE(run.screen().cursor_visible) << keys;
  }
}

TEST(TabsyntShell, QuitEntryClearsTheScreenAndEndsWithCodeZero) {
  // The bar starts on M, so one Left wraps round to QUIT.
  TabsyntRun run(std::string(kTitle) + "<Left><Enter>");
  run.run();
  ASSERT_TRUE(run.ended_with(0));
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(run.screen().line(r), std::string(80, ' '));
  EXPECT_TRUE(run.screen().cursor_visible);
}

// --- help -------------------------------------------------------------------------------------

std::string help_file(int lines) {
  std::string text;
  // Numbering from 1 lets a row's text tell which line of the file landed there.
  for (int i = 1; i <= lines; ++i) text += "Строка справки " + std::to_string(i) + "\r\n";
  return platform::utf8_to_cp866(text);
}

const std::string kOpenHelp = std::string(kTitle) + choose(1, 11);
const std::string kPrompt = " \"ВВОД\" : ПРОДОЛЖЕНИЕ   F10: МЕНЮ  ";

TEST(TabsyntHelp, NineteenLinesEndWithoutAPrompt) {
  TabsyntRun run(kOpenHelp);
  // The file must exist before run(), because the whole script plays inside that call.
  run.machine.directory.write("tabsynt.hlp", help_file(19));
  run.run();
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.text(2, 3, 16), "Строка справки 1");
  EXPECT_EQ(s.text(2, 21, 17), "Строка справки 19");
  EXPECT_EQ(s.text(50, 23, 13), "=== Конец ===");
  EXPECT_EQ(s.text(4, 23, 35), std::string(35, ' '));
  EXPECT_EQ(status(s), "       справочник ПП  \"TABSYNT\"          ");
}

TEST(TabsyntHelp, TwentyLinesPromptBeforeTheTwentieth) {
  TabsyntRun run(kOpenHelp + "<Enter>");
  run.machine.directory.write("tabsynt.hlp", help_file(20));
  run.run();
  const platform::Screen& prompt = run.wait_from_end(2);
  EXPECT_EQ(prompt.text(4, 23, 35), kPrompt) << prompt.dump();
  EXPECT_EQ(prompt.attribute(4, 23), 0x74);
  EXPECT_EQ(run.screen().text(2, 3, 17), "Строка справки 20");
  EXPECT_EQ(run.screen().text(50, 23, 13), "=== Конец ===");
}

TEST(TabsyntHelp, FTenOrDAtThePromptEndsTheViewerAndEnterBringsTheBarBack) {
  for (const char* key : {"<F10>", "D"}) {
    // Forty lines overflow a 19-line page, so the key is read at the prompt. This run stops at the
    // closing message; the second adds Enter to reach the bar, with HELP highlighted at column 64.
    TabsyntRun run(kOpenHelp + key);
    run.machine.directory.write("tabsynt.hlp", help_file(40));
    run.run();
    const platform::Screen s = run.screen();
    EXPECT_EQ(s.line(3), framed()) << key;
    EXPECT_EQ(s.text(20, 25, 41), "            Нажмите \"ВВОД\"               ") << key;
    TabsyntRun back(kOpenHelp + key + "<Enter>");
    back.machine.directory.write("tabsynt.hlp", help_file(40));
    back.run();
    EXPECT_EQ(status(back.screen()), "       ГЛАВНОЕ МЕНЮ  Quit->выход         ");
    EXPECT_EQ(highlighted_column(back.screen()), 64);
  }
}

TEST(TabsyntHelp, AMissingFileIsReported) {
  TabsyntRun run(kOpenHelp);
  run.run();
  EXPECT_EQ(run.screen().text(3, 3, 26), "файл TABSYNT.HLP не найден");
}

TEST(TabsyntHelp, KeysTypedAtTheLastPromptNeverRunPastRowTwentyFive) {
  // "Нажмите "ВВОД"" after the viewer ends at column 60 of row 25: a long line typed there
  // echoes up to column 79 and no further, so the screen never scrolls and the bar stays.
  const std::string typed = kOpenHelp + "<Enter>" + std::string(30, 'x');
  TabsyntRun run(typed);
  run.run();
  EXPECT_EQ(run.screen().line(1), kBar);
  // Columns 20-60 hold the 41-character message, which leaves 61-79 for 19 of the 30 typed
  // characters.
  EXPECT_EQ(run.screen().text(20, 25, 60),
            "            Нажмите \"ВВОД\"               " + std::string(19, 'x'));
  TabsyntRun back(typed + "<Enter>");
  back.run();
  const platform::Screen& s = back.screen();
  // substr counts UTF-8 bytes and the first letter takes two, so 60 bytes cover columns 1-59, up
  // to the end of LK.
  EXPECT_EQ(s.line(1).substr(0, 60), kBar.substr(0, 60)) << s.dump();
  EXPECT_EQ(status(s), "       ГЛАВНОЕ МЕНЮ  Quit->выход         ");
  // The frame's corners on rows 2 and 24 would have moved up if the screen had scrolled.
  EXPECT_EQ(s.text(1, 2, 2), "╔═");
  EXPECT_EQ(s.text(1, 24, 2), "╚═");
}

std::string course_help_file() {
  return platform::file_bytes(std::string(LAB_DIR) + "/tabsynt.hlp");
}

TEST(TabsyntHelp, TheCourseHelpFileIsCp866WithLinesThatFitTheWindow) {
  const std::string text = course_help_file();
  ASSERT_FALSE(text.empty());
  std::size_t start = 0;
  int lines = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    // This must stop the test: with npos, end + 2 would wrap round to 1 and the loop would go over
    // the text again.
    ASSERT_NE(end, std::string::npos) << "line " << lines + 1 << " has no CR LF";
    const std::string line = text.substr(start, end - start);
    // CP866 uses one byte per character, so 78 bytes fill exactly columns 2-79 between the frame's
    // verticals.
    EXPECT_LE(line.size(), 78U) << platform::cp866_to_utf8(line);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    start = end + 2;
    ++lines;
  }
  EXPECT_GT(lines, 40);
  const std::string utf8 = platform::cp866_to_utf8(text);
  for (const char* word : {"граф", "Мили", "Мура", "УВ", "кодирован", "F10"})
    EXPECT_NE(utf8.find(word), std::string::npos) << word;
}

TEST(TabsyntHelp, TheCourseHelpFileShowsItsFirstPage) {
  // The script stops once help is open, so the prompt in the last screen shows that the file runs
  // past its first page.
  TabsyntRun run(kOpenHelp);
  run.machine.directory.write("tabsynt.hlp", course_help_file());
  run.run();
  EXPECT_EQ(run.screen().text(4, 23, 35), kPrompt) << run.screen().dump();
}

}  // namespace
}  // namespace tabsynt
