// The shell of partimop: the title screen, the main bar with its hints, the exit box with the
// temporary exit to the command interpreter, and the text viewer, all run headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "partimop/screens/tests/screen_test_support.hpp"

namespace partimop::testing {
namespace {

const std::vector<std::string> kHint = {
    "",
    "          Ввiд  масиву  М             ",
    "        Лiстинг  массиву  М           ",
    " Розбиття мiкрооперацiй на пiдмножини ",
    "       Лiстинг  пiдмножин  Ri         ",
    " HELP FILE ПП \"PARTIMOP\"  ESC->вихiд  ",
    "        Тестова перевiрка             ",
    "    ГОЛОВНЕ  МЕНЮ  Quit->вихiд        ",
};

// The items' columns on row 2 and their texts.
const int kColumns[8] = {0, 7, 16, 26, 35, 45, 55, 66};
const std::string kItemTexts[8] = {"",         "   M   ",  "   LM   ",  "   R   ",
                                   "   LR   ", "  TEST  ", "  HELP   ", " QUIT  "};

// The main bar on rows 1-3 with `item` highlighted.
void expect_bar(const Screen& s, int item) {
  EXPECT_EQ(s.line(1), "╔" + repeat("═", 78) + "╗");
  EXPECT_EQ(s.line(2), "║     " + std::string("   M   ") + "  " + "   LM   " + "  " + "   R   " +
                           "  " + "   LR   " + "  " + "  TEST  " + "  " + "  HELP   " + "  " +
                           " QUIT  " + "  " + blanks(5) + "║")
      << s.dump();
  EXPECT_EQ(s.line(3), "╚" + repeat("═", 78) + "╝");
  for (int i = 1; i <= 7; ++i) {
    const int length = static_cast<int>(kItemTexts[i].size());
    EXPECT_EQ(s.text(kColumns[i], 2, length), kItemTexts[i]) << i;
    EXPECT_EQ(attributes(s, 2, kColumns[i], kColumns[i] + length - 1),
              attribute_run(i == item ? 0x70 : 0x07, length))
        << "item " << i << "\n"
        << s.dump();
  }
}

// The work frame with the caption (hint 7) on row 13 and a hint on the status line at `column`.
void expect_menu_screen(const Screen& s, int item, int hint, int column = 25) {
  expect_bar(s, item);
  EXPECT_EQ(s.line(4), "╔" + repeat("═", 78) + "╗");
  EXPECT_EQ(s.line(13), "║" + blanks(23) + kHint[7] + blanks(17) + "║") << s.dump();
  EXPECT_EQ(attributes(s, 13, 25, 62), attribute_run(0x17, 38));
  EXPECT_EQ(s.text(column, 23, 38), kHint[static_cast<std::size_t>(hint)]) << s.dump();
  EXPECT_EQ(attributes(s, 23, column, column + 37), attribute_run(0x70, 38));
  EXPECT_EQ(s.text(1, 23, 1), "╚");
  EXPECT_EQ(s.text(80, 23, 1), "╝");
}

// --- title screen and main bar ------------------------------------------------------------------

TEST(PartimopShell, TitleScreenNamesTheWorkTheTopicAndTheInstitution) {
  PartimopRun run("");
  run.run();
  ASSERT_EQ(run.waits().size(), 1U);
  const Screen& s = run.waits()[0];
  EXPECT_EQ(s.line(2), " ╔" + repeat("═", 75) + "╗  ");
  EXPECT_EQ(s.line(23), " ╚" + repeat("═", 75) + "╝  ");
  EXPECT_EQ(s.text(36, 4, 8), "PARTIMOP");
  EXPECT_EQ(s.text(39, 5, 3), "IBM");
  EXPECT_EQ(rows_of(s, 20, 7, 60, 18), (std::vector<std::string>{
                                           "",
                                           "",
                                           "",
                                           "",
                                           "          Лабораторна  робота",
                                           "             по дисциплинi",
                                           "      \"Теорiя та проектування ЕОМ\"",
                                           "",
                                           "    тема : \"СЕТЬ УПРАВЛЯЮЩИХ АВТОМАТОВ\"",
                                           "          Технiчний унiверситет",
                                           "      Кафедра обчислювальних систем",
                                           "        Курс мiкропрограмних ЕОМ",
                                       }));
  EXPECT_EQ(attributes(s, 7, 20, 60), attribute_run(0x07, 41));
  EXPECT_EQ(attributes(s, 18, 20, 60), attribute_run(0x07, 41));
  EXPECT_EQ(attributes(s, 12, 1, 19), attribute_run(0x20, 19));  // black on green
  EXPECT_EQ(attributes(s, 2, 2, 78), attribute_run(0x20, 77));
  EXPECT_FALSE(s.cursor_visible);
}

TEST(PartimopShell, MenuShowsTheItemsAtTheirColumnsAndTheHintOfM) {
  PartimopRun run(kPastTitle);
  run.run();
  ASSERT_EQ(run.waits().size(), 2U);
  const Screen& s = run.waits()[1];
  expect_menu_screen(s, 1, 1);
  EXPECT_EQ(s.line(23), "╚" + repeat("═", 23) + kHint[1] + repeat("═", 17) + "╝");
  for (int r = 5; r <= 22; ++r) {
    EXPECT_EQ(attributes(s, r, 2, 79), attribute_run(0x17, 78)) << r;  // light grey on blue
    if (r != 13) {
      EXPECT_EQ(s.line(r), "║" + blanks(78) + "║") << r;
    }
  }
  EXPECT_FALSE(s.cursor_visible);
}

TEST(PartimopShell, LeftOnMBeepsAndStaysRightOnQuitGoesToM) {
  PartimopRun run(std::string(kPastTitle) + "<Left>" + "<Right><Right><Right><Right>" +
                  "<Right><Right><Right>");
  run.run();
  const auto& w = run.waits();
  ASSERT_EQ(w.size(), 10U);
  expect_menu_screen(w[2], 1, 1);  // Left on M
  EXPECT_EQ(w[2].cells, w[1].cells);
  // Each arrow beeps: 8000 Hz, then the speaker off.
  EXPECT_EQ(run.tones(), (std::vector<int>{8000, 0, 8000, 0, 8000, 0, 8000, 0, 8000, 0, 8000, 0,
                                           8000, 0, 8000, 0}));
  // Moving on, the hint follows at column 26 of the status line: TEST shows hint 6, HELP hint 5.
  expect_menu_screen(w[6], 5, 6, 26);
  expect_menu_screen(w[7], 6, 5, 26);
  expect_menu_screen(w[8], 7, 7, 26);
  EXPECT_EQ(w[6].line(23),
            "╚" + repeat("═", 23) + " " + kHint[6] + repeat("═", 16) + "╝");  // one to the right
  // Right on QUIT: back to M.
  expect_menu_screen(w[9], 1, 1, 26);
}

TEST(PartimopShell, OtherKeysLeaveTheBarAsItIs) {
  PartimopRun run(std::string(kPastTitle) + "<Right>x<Esc><Up><Down><PgDn>");
  run.run();
  const auto& w = run.waits();
  ASSERT_EQ(w.size(), 8U);
  for (std::size_t i = 3; i < w.size(); ++i) EXPECT_EQ(w[i].cells, w[2].cells) << i;
}

TEST(PartimopShell, F1RedrawsTheMenuWithTheSameItemHighlighted) {
  PartimopRun run(std::string(kPastTitle) + "<Right><Right><F1>");
  run.run();
  const auto& w = run.waits();
  ASSERT_EQ(w.size(), 5U);
  expect_menu_screen(w[3], 3, 3, 26);
  // Redrawn: the hint of R from column 25 again, the highlight on R.
  expect_menu_screen(w[4], 3, 3, 25);
  EXPECT_EQ(w[4].line(23), "╚" + repeat("═", 23) + kHint[3] + " " + repeat("═", 16) + "╝");
}

TEST(PartimopShell, TheLastChosenItemStaysHighlightedAfterAMode) {
  // LM, then F10 at its prompt: back on the menu with LM highlighted and its hint.
  PartimopRun run(std::string(kPastTitle) + choose(1, 2) + "<F10>");
  run.run();
  const auto& w = run.waits();
  ASSERT_EQ(w.size(), 5U);
  expect_menu_screen(w.back(), 2, 2, 25);
}

// --- exit box ----------------------------------------------------------------------------------

std::string exit_box_keys() {
  return std::string(kPastTitle) + "<Left>" + choose(1, 7);
}

TEST(PartimopExitBox, ShowsBothChoicesTheShadowAndTheEscHint) {
  PartimopRun run(exit_box_keys());
  run.run();
  const Screen& s = run.waits().back();
  EXPECT_EQ(rows_of(s, 61, 5, 79, 11), (std::vector<std::string>{
                                           "╔════════════════╗",
                                           "║                ║",
                                           "║Выход  в  DOS   ║",
                                           "║Временный выход ║",
                                           "║                ║",
                                           "╚════════════════╝",
                                       }))
      << s.dump();
  EXPECT_EQ(attributes(s, 7, 62, 77), attribute_run(0x70, 16));
  EXPECT_EQ(attributes(s, 8, 62, 77), attribute_run(0x07, 16));
  EXPECT_EQ(attributes(s, 11, 62, 79), attribute_run(0x07, 18));  // the shadow, black
  EXPECT_EQ(attributes(s, 6, 79, 79), attribute_run(0x07, 1));
  EXPECT_EQ(s.text(32, 24, 17), "[ <ESC> - ВЫХОД ]");
  EXPECT_FALSE(s.cursor_visible);
}

TEST(PartimopExitBox, UpOnTheFirstDoesNothingDownWrapsAndEscReturns) {
  PartimopRun run(exit_box_keys() + "<Up><Down><Down><Esc>");
  run.run();
  const auto& w = run.waits();
  const std::size_t box = w.size() - 5;
  EXPECT_EQ(w[box + 1].cells, w[box].cells);  // Up on item 1: nothing, no beep
  EXPECT_EQ(attributes(w[box + 2], 8, 62, 77), attribute_run(0x70, 16));
  EXPECT_EQ(attributes(w[box + 2], 7, 62, 77), attribute_run(0x07, 16));
  EXPECT_EQ(attributes(w[box + 3], 7, 62, 77), attribute_run(0x70, 16));  // Down on 2: item 1
  // The six tones: the Right presses of the bar, then two Downs.
  EXPECT_EQ(run.tones().size(), 2U * (1 + 6 + 2));
  // Esc: the box and the Esc hint are gone, the menu is back on QUIT.
  const Screen& s = w.back();
  expect_menu_screen(s, 7, 7, 25);
  EXPECT_EQ(s.line(24), blanks(80));
  for (int r = 5; r <= 11; ++r) EXPECT_EQ(s.text(61, r, 20), blanks(19) + "║") << s.dump();
  EXPECT_FALSE(run.result.exit_code.has_value());
}

TEST(PartimopExitBox, LeavingForDosClearsTheScreenAndEndsWithCodeZero) {
  PartimopRun run(exit_box_keys() + "<Enter>");
  run.run();
  ASSERT_TRUE(run.result.exit_code.has_value());
  EXPECT_EQ(*run.result.exit_code, 0);
  const Screen s = run.screen();
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(s.line(r), blanks(80)) << s.dump();
    EXPECT_EQ(attributes(s, r, 1, 80), attribute_run(0x07, 80));
  }
  EXPECT_TRUE(s.cursor_visible);
}

TEST(PartimopExitBox, TemporaryExitRunsTheShellAndComesBackToTheSameState) {
  // Array M typed first, then the temporary exit to a small shell script, then LM lists it.
  PartimopRun run(std::string(kPastTitle) + "<Enter>Y" + typed({"0 3", "3 1 2", "@"}) +
                  choose(1, 7) + "<Down><Enter>" + choose(7, 2) + "E");
  run.machine.directory.write("shell.sh", "echo ran > shell-ran\nexit 3\n");
  Screen during_shell;
  run.machine.frontend.shell = [&run, &during_shell] {
    during_shell = platform::snapshot(run.machine.console);
    return std::system("sh ./shell.sh");
  };
  run.run();
  EXPECT_EQ(run.machine.frontend.shells_run(), 1);
  EXPECT_EQ(run.machine.directory.read("shell-ran"), "ran\n");
  // While the shell runs: a cleared screen with the way back at the top-left.
  EXPECT_EQ(during_shell.line(1), "ВОЗВРАТ В ПРОГРАММУ - exit" + blanks(54));
  for (int r = 2; r <= 25; ++r) EXPECT_EQ(during_shell.line(r), blanks(80)) << r;
  // Afterwards the menu is drawn again, on QUIT, the Esc hint erased ...
  const auto& w = run.waits();
  const Screen& back = w[w.size() - 5];
  expect_menu_screen(back, 7, 7, 25);
  EXPECT_EQ(back.line(24), blanks(80));
  for (int r = 5; r <= 22; ++r)
    if (r != 13) {
      EXPECT_EQ(back.line(r), "║" + blanks(78) + "║") << back.dump();
    }
  // ... and array M is as it was typed.
  std::vector<std::string> listing = {"", blanks(11) + "        Е:eкран    Р:принтер    F10:меню",
                                      "    01", "    02", "    03  01 02"};
  listing.resize(17);
  listing.push_back(blanks(29) + " ВIРНО Y/N ?");
  EXPECT_EQ(work_rows(w.back()), listing) << w.back().dump();
}

// --- text viewer -------------------------------------------------------------------------------

std::vector<std::string> numbered_lines(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("Рядок " + std::to_string(i) + " довiдки");
  return lines;
}

// The page a person sees: lines first … last of the file on rows 1-17 of the work window.
std::vector<std::string> page(const std::vector<std::string>& lines, int first, int last) {
  return {lines.begin() + first - 1, lines.begin() + last};
}

const std::string kOpenHelp = std::string(kPastTitle) + choose(1, 6);

// The screens at the key waits from the last key read by the bar on: the viewer's first page is
// the fourth.
std::vector<Screen> viewer_waits(const PartimopRun& run) {
  return {run.waits().begin() + 4, run.waits().end()};
}

// Opens the viewer on a help file of `text`, types `keys` there: the screens at the viewer's waits.
std::vector<Screen> view_help_file(const std::string& text, const std::string& keys) {
  PartimopRun run(kOpenHelp + keys);
  run.machine.directory.write("partimop.hlp", text);
  run.run();
  return viewer_waits(run);
}

TEST(PartimopViewer, AFileOfSeventeenLinesWaitsForEnter) {
  const std::vector<std::string> lines = numbered_lines(17);
  const std::vector<Screen> w = view_help_file(dos_text(lines), "<PgDn><Down><Esc><Enter>");
  ASSERT_EQ(w.size(), 8U);
  for (std::size_t i = 3; i <= 6; ++i) EXPECT_EQ(work_rows(w[i]), lines) << i << w[i].dump();
  const Screen& s = w[3];
  EXPECT_EQ(s.text(22, 4, 38), kHint[5]);                       // the window's title
  EXPECT_EQ(attributes(s, 5, 2, 17), attribute_run(0x0F, 16));  // white on black
  EXPECT_FALSE(s.cursor_visible);
  expect_menu_screen(w[7], 6, 5, 25);  // back after Enter, the frame drawn again
}

TEST(PartimopViewer, TwentyLinesPageAndScroll) {
  const std::vector<std::string> lines = numbered_lines(20);
  const std::vector<Screen> w =
      view_help_file(dos_text(lines), "<Up><PgDn><Down><PgUp><Down><Down><Down><Down><Up><Esc>");
  ASSERT_EQ(w.size(), 14U);
  EXPECT_EQ(work_rows(w[3]), page(lines, 1, 17));
  EXPECT_EQ(work_rows(w[4]), page(lines, 1, 17));  // Up at the top: nothing
  EXPECT_EQ(work_rows(w[5]), page(lines, 4, 20));  // PgDn
  EXPECT_EQ(work_rows(w[6]), page(lines, 4, 20));  // Down at the bottom: nothing
  EXPECT_EQ(work_rows(w[7]), page(lines, 1, 17));  // PgUp
  EXPECT_EQ(work_rows(w[8]), page(lines, 2, 18));  // Down: line 18 next
  EXPECT_EQ(work_rows(w[9]), page(lines, 3, 19));
  EXPECT_EQ(work_rows(w[10]), page(lines, 4, 20));
  EXPECT_EQ(work_rows(w[11]), page(lines, 4, 20));  // at the bottom again
  EXPECT_EQ(work_rows(w[12]), page(lines, 3, 19));  // Up
  expect_menu_screen(w[13], 6, 5, 25);
}

TEST(PartimopViewer, ALongFileIsShownWholePageByPage) {
  const std::vector<std::string> lines = numbered_lines(150);
  const std::vector<Screen> w = view_help_file(
      dos_text(lines), "<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgUp>");
  ASSERT_EQ(w.size(), 14U);
  EXPECT_EQ(work_rows(w[4]), page(lines, 18, 34));
  EXPECT_EQ(work_rows(w[10]), page(lines, 120, 136));
  EXPECT_EQ(work_rows(w[11]), page(lines, 134, 150));  // the last page ends with the last line
  EXPECT_EQ(work_rows(w[12]), page(lines, 134, 150));
  EXPECT_EQ(work_rows(w[13]), page(lines, 117, 133));  // PgUp from there
}

TEST(PartimopViewer, LongLinesAreCutAndAFullWidthLineTakesOneRow) {
  const std::string full(78, 'a');
  const std::vector<Screen> w =
      view_help_file(dos_text({std::string(100, 'b'), full, "третiй", "", "п'ятий"}), "<Enter>");
  ASSERT_EQ(w.size(), 5U);
  EXPECT_EQ(work_rows(w[3]),
            (std::vector<std::string>{std::string(78, 'b'), full, "третiй", "", "п'ятий"}));
}

// A file of gigabytes, help or test, shows what is read of it at once: its line without a break
// is cut (its zero bytes show as blanks), and the lines behind it are past the end.
TEST(PartimopViewer, AHugeFileShowsWhatIsReadOfIt) {
  const std::vector<std::string> lines = numbered_lines(2);
  const std::string help_page = kOpenHelp;
  const std::string test_page = help_page + "<Enter>" + choose(6, 5);
  PartimopRun run(test_page + "<Enter>");
  for (const char* name : {"partimop.hlp", "test.pas"})
    run.machine.directory.write_huge(name, dos_text(lines), platform::kHugeFileSize,
                                     "\r\n" + dos_text(numbered_lines(20)));
  run.run();
  EXPECT_EQ(work_rows(run.after(help_page)), lines);
  EXPECT_EQ(work_rows(run.after(test_page)), lines);
}

TEST(PartimopViewer, AMissingHelpFileIsReportedWithTheBell) {
  PartimopRun run(kOpenHelp + "x<Esc><Enter>");
  run.run();
  const std::vector<Screen> w = viewer_waits(run);
  ASSERT_EQ(w.size(), 7U);
  std::vector<std::string> want(7);
  want.push_back(blanks(25) + "файл PARTIMOP.HLP вiдсутний");
  EXPECT_EQ(work_rows(w[3]), want) << w[3].dump();
  EXPECT_EQ(attributes(w[3], 12, 27, 53), attribute_run(0x0F, 27));
  EXPECT_EQ(std::count(run.tones().begin(), run.tones().end(), 800), 1);  // the bell
  EXPECT_EQ(w[5].cells, w[3].cells);                                      // only Enter leaves
  expect_menu_screen(w[6], 6, 5, 25);
}

}  // namespace
}  // namespace partimop::testing
