// Items R, LR and TEST of partimop: the partition window, the subsets with the checksum row, the
// named and the compact tables of codes on the screen and the printer, and the test replay of the
// course example.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "partimop/screens/partition_window.hpp"
#include "partimop/screens/tests/screen_test_support.hpp"

namespace partimop::testing {
namespace {

// Exactly 38 cells, trailing blanks included, because text() is compared cell for cell. The tests
// read it at column 25, row 13 to prove that the menu is back.
const std::string kMenuCaption = "    ГОЛОВНЕ  МЕНЮ  Quit->вихiд        ";

// TEST up to the viewer and up to its question, with a short test.pas.
const std::string kOpenTestViewer = std::string(kPastTitle) + choose(1, 5);
// Enter closes the viewer and brings up the question. This holds only if test.pas was written to
// the machine's directory before the run; without it the same Enter acknowledges the error and
// returns to the menu.
const std::string kOpenTest = kOpenTestViewer + "<Enter>";
// The file holds no array, yet the replay yields the subsets of the course example, so its text
// matters only to the viewer.
const std::vector<std::string> kTestFile = {"program test;", "{ приклад: 18 мiкрооперацiй }",
                                            "end."};

// The example of the course as the listing shows it, 15 rows a page.
const std::vector<std::string> kExampleRows = {
    "    01",     "    02  01",       "    03  02",    "    04",        "    05  04",
    "    06  05", "    07",           "    08  07",    "    09  07 08", "    10  05 06",
    "    11  01", "    12  03",       "    13  11 12", "    14  10",    "    15  12",
    "    16  12", "    17  07 08 09", "    18  12 13",
};

// The subsets of the example and its checksum row.
const std::vector<std::string> kExampleSubsets = {
    "",
    "",
    "",
    "    Y1=101101100000111100      n=4",
    "",
    "    Y2=010010010011000000      n=3",
    "",
    "    Y3=000000001100000001      n=2",
    "",
    "    Y4=000000000000000010      n=1",
    "",
    "    R =111111111111111111   - контрольна",
    blanks(31) + "сума",
};

// Its named table of codes.
const std::vector<std::string> kExampleCodes = {
    "",
    blanks(19) + "КОДИ ПОЛIВ МIКРОКОМАНД",
    "",
    "        Y1" + blanks(7) + " Y2" + blanks(6) + " Y3" + blanks(5) + " Y4",
    "",
    "    NOP 0000  NOP 000  NOP 00  NOP 0",
    "    y01 0001  y02 001  y09 01  y17 1",
    "    y03 0010  y05 010  y10 10",
    "    y04 0011  y08 011  y18 11",
    "    y06 0100  y11 100",
    "    y07 0101  y12 101",
    "    y13 0110",
    "    y14 0111",
    "    y15 1000",
    "    y16 1001",
};

// The script is built as a chain of prefixes, each adding the next keys. It is played once, at
// full length, and after(prefix) then gives the screen as it stood when those keys had been used.
// A key inserted in one string therefore shifts every later one.
TEST(PartimopTest, FromTheQuestionToTheNamedTableOfTheExample) {
  const std::string viewer = kOpenTestViewer;
  const std::string question = kOpenTest;
  // The x is no answer and leaves the question standing; the lower-case y is taken as yes.
  const std::string first_page = question + "x" + "y";
  // Each Y confirms one page of the listing. The 18 rows need two pages, so the partition starts
  // only after the second Y.
  const std::string second_page = first_page + "Y";
  const std::string subsets = second_page + "Y";
  const std::string codes = subsets + "<Enter>";
  // The last Enter leaves the table of codes, so the final screen is the menu.
  PartimopRun run(codes + "<Enter>");
  run.machine.directory.write("test.pas", dos_text(kTestFile));
  run.run();

  const Screen& v = run.after(viewer);
  EXPECT_EQ(work_rows(v), kTestFile);
  EXPECT_EQ(v.text(22, 4, 38), "        Тестова перевiрка             ");  // hint 6
  // Seven empty rows put the question on the eighth row of the work window.
  std::vector<std::string> asked(7);
  asked.push_back(blanks(29) + "МАСИВ М  Y/N-?");
  EXPECT_EQ(work_rows(run.after(question)), asked);
  EXPECT_EQ(run.after(question + "x").cells, run.after(question).cells);  // asked again

  std::vector<std::string> page1 = {"", ""};
  // A page takes 15 listing rows: two blank rows above them and the confirmation on the last row
  // fill the 18 rows of the window.
  page1.insert(page1.end(), kExampleRows.begin(), kExampleRows.begin() + 15);
  EXPECT_EQ(work_rows(run.after(first_page)), with_last_row(page1, kConfirm))
      << run.after(first_page).dump();
  // The remaining 18 - 15 = 3 rows start again below two blank rows, and the confirmation stays on
  // the last row however short the page is.
  EXPECT_EQ(
      work_rows(run.after(second_page)),
      with_last_row({"", "", kExampleRows[15], kExampleRows[16], kExampleRows[17]}, kConfirm));

  const Screen& r = run.after(subsets);
  // The widths leave room for NOP as code 0: 9 members need 10 codes, so 4 bits; 5 need 6, so 3
  // bits; 3 need 4, so 2 bits; 1 needs 2, so 1 bit.
  EXPECT_EQ(work_rows(r), kExampleSubsets) << r.dump();
  EXPECT_FALSE(r.cursor_visible);
  EXPECT_EQ(work_rows(run.after(codes)), kExampleCodes) << run.after(codes).dump();
  // The partition paused for a second (the beeps of the bar take 9 ms each).
  EXPECT_EQ(run.machine.frontend.clock_ms(), 1000 + 4 * 9);
  // Then back on the menu, TEST highlighted.
  EXPECT_EQ(run.screen().text(25, 13, 38), kMenuCaption);
  EXPECT_EQ(run.screen().text(25, 23, 38), "        Тестова перевiрка             ");
}

// A small array of two micro-operations is typed first, so that a replay which loaded the example
// in spite of the n would show up as a listing of 15 rows instead of two.
TEST(PartimopTest, NToTheQuestionLeavesArrayMAsItWas) {
  // In the typed input "0 2" sets the number of micro-operations, "2 1" lists 1 as the partner of
  // 2, and "@" ends the input. The bar stays on the item last used, which is why the second choose
  // starts from 5.
  PartimopRun run(std::string(kPastTitle) + "<Enter>Y" + "0 2<Enter>2 1<Enter>@<Enter>" +
                  choose(1, 5) + "<Enter>n" + choose(5, 2) + "E");
  run.machine.directory.write("test.pas", dos_text(kTestFile));
  run.run();
  EXPECT_EQ(work_rows(run.screen()),
            with_last_row({"", kListingPrompt, "    01", "    02  01"}, kConfirm));
}

// No test.pas is written here, and that alone makes the replay stop at its message.
TEST(PartimopTest, AMissingTestFileEndsTheTest) {
  const std::string missing = kOpenTestViewer;
  PartimopRun run(missing + "Y<Enter>");
  run.run();
  std::vector<std::string> want(7);
  want.push_back(blanks(25) + "файл TEST.PAS вiдсутний");
  EXPECT_EQ(work_rows(run.after(missing)), want);
  EXPECT_EQ(run.after(missing + "Y").cells, run.after(missing).cells);  // only Enter goes on
  EXPECT_EQ(run.screen().text(25, 13, 38), kMenuCaption);
  // Only the four steps of the menu bar took time. A partition would have added its pause of 1000
  // ms.
  EXPECT_EQ(run.machine.frontend.clock_ms(), 4 * 9);                      // no partition
  EXPECT_EQ(std::count(run.tones().begin(), run.tones().end(), 800), 1);  // the bell
}

// The new row 17 drops partner 9. In the example y17 is compatible with 7 in R1, 8 in R2 and 9 in
// R3, so it needs a field of its own. Without the 9 it joins y9, y10 and y18 in R3, which then has
// 4 members, needs 5 codes and grows from 2 to 3 bits, while the fourth field disappears.
TEST(PartimopTest, ACorrectionTypesInTheSameWindow) {
  const std::string correcting = kOpenTest + "<Enter>Y" + "N<Enter>";
  const std::string relisted = correcting + typed({"17 7 8", "@"});
  PartimopRun run(relisted + "YY<Enter>");
  run.machine.directory.write("test.pas", dos_text(kTestFile));
  run.run();
  const Screen& c = run.after(correcting);
  // The work window is blank while the hint above it is still that of TEST, which shows that the
  // correction is typed without going back to the input item of the menu.
  EXPECT_EQ(work_rows(c), std::vector<std::string>{});
  EXPECT_EQ(c.text(22, 4, 38), "        Тестова перевiрка             ");
  EXPECT_EQ(c.cursor_row, 6);
  EXPECT_EQ(c.cursor_column, 6);
  EXPECT_TRUE(c.cursor_visible);
  // Listed again from row 1, then partitioned: y17 now fits R3.
  std::vector<std::string> page1 = {"", ""};
  // Row 17 belongs to the second page, so the first page looks the same as before the correction.
  page1.insert(page1.end(), kExampleRows.begin(), kExampleRows.begin() + 15);
  EXPECT_EQ(work_rows(run.after(relisted)), with_last_row(page1, kConfirm));
  EXPECT_EQ(work_rows(run.after(relisted + "YY")),
            (std::vector<std::string>{
                "", "", "", "    Y1=101101100000111100      n=4", "",
                "    Y2=010010010011000000      n=3", "", "    Y3=000000001100000011      n=3", "",
                "    R =111111111111111111   - контрольна", blanks(31) + "сума"}));
}

// --- the partition window
// -------------------------------------------------------------------------

TEST(PartimopPartitionWindow, ShowsItsMessageForASecond) {
  // The window function is called directly, without menu or script, so neither bar beeps nor keys
  // disturb the clock and the screen.
  platform::HeadlessMachine m;
  PartimopState state;
  load_example(state.m);
  // The window has 78 columns and 18 rows, and the message box is placed relative to it. The
  // expected rows below depend on these corners.
  m.console.set_window(2, 5, 79, 22);
  m.run([&](platform::Console& c) { partition_window(c, state); });
  // The result is left in the state passed in, where later items find it.
  EXPECT_EQ(state.subsets.k, 4);
  // Exactly one second, with no beeps of the menu bar added.
  EXPECT_EQ(m.frontend.clock_ms(), 1000);
  // The pause runs on the clock and waits for no key, so a script must not contain one for it.
  EXPECT_TRUE(m.frontend.screens_at_key_waits().empty());
  // Rows 5 to 13 of the screen: four blank rows, then the box on rows 9 to 13. The box is still
  // there after the function returns, so removing it is up to the caller.
  EXPECT_EQ(rows_of(m.screen(), 2, 5, 79, 13),
            (std::vector<std::string>{
                "",
                "",
                "",
                "",
                blanks(19) + "╔" + repeat("═", 39) + "╗",
                blanks(19) + "║" + blanks(39) + "║",
                blanks(19) + "║" + blanks(4) + " Обчислювання пiдмножин Ri " + blanks(8) + "║",
                blanks(19) + "║" + blanks(39) + "║",
                blanks(19) + "╚" + repeat("═", 39) + "╝",
            }));
}

// No array has been typed, so this also covers the partition of an empty array M: it pauses like
// any other and returns.
TEST(PartimopPartitionWindow, RFromTheMenuPausesAndReturns) {
  PartimopRun run(std::string(kPastTitle) + choose(1, 3));
  run.run();
  // Two steps of the bar from item 1 to item 3 at 9 ms each, then the pause.
  EXPECT_EQ(run.machine.frontend.clock_ms(), 2 * 9 + 1000);
  EXPECT_EQ(run.screen().text(25, 13, 38), kMenuCaption);
  // Row 10 lies inside the box, which covered rows 9 to 13, so a box left behind would show here.
  EXPECT_EQ(run.screen().line(10), "║" + blanks(78) + "║");  // the window is gone
}

// --- LR ----------------------------------------------------------------------------------------

TEST(PartimopListResults, BeforeAnyPartitionTheResultIsEmpty) {
  // LR is chosen with no R before it, so it has to cope with zero subsets and zero digits. The two
  // Enters then pass the subsets and the codes.
  const std::string shown = std::string(kPastTitle) + choose(1, 4) + "E";
  PartimopRun run(shown + "<Enter><Enter>");
  run.run();
  // With nothing partitioned the checksum has no digits at all, and its caption follows the equals
  // sign directly.
  EXPECT_EQ(work_rows(run.after(shown)),
            (std::vector<std::string>{"", kListingPrompt, "", "    R =   - контрольна",
                                      blanks(31) + "сума"}));
  // Without fields the table shrinks to its title: no header, no NOP row and no prompt to go on.
  EXPECT_EQ(work_rows(run.after(shown + "<Enter>")),
            (std::vector<std::string>{"", blanks(19) + "КОДИ ПОЛIВ МIКРОКОМАНД"}));
  EXPECT_EQ(run.screen().text(25, 13, 38), kMenuCaption);
}

TEST(PartimopListResults, ANewArrayMClearsTheSubsets) {
  // The new array of 3 is typed after R, and R is not run again. LR must therefore show a checksum
  // without digits, not one for the new array.
  const std::string shown = std::string(kPastTitle) + choose(1, 3) + choose(3, 1) + "Y" +
                            typed({"0 3", "@"}) + choose(1, 4) + "E";
  PartimopRun run(shown);
  run.run();
  EXPECT_EQ(work_rows(run.after(shown))[3], "    R =   - контрольна");
}

// Ten micro-operations, every pair compatible: ten fields of one member each.
const std::string kTenFields =
    std::string(kPastTitle) + "<Enter>Y" +
    typed({"0 10", "2 1", "3 1 2", "4 1 2 3", "5 1 2 3 4", "6 1 2 3 4 5", "7 1 2 3 4 5 6",
           "8 1 2 3 4 5 6 7", "9 1 2 3 4 5 6 7 8", "10 1 2 3 4 5 6 7 8 9", "@"}) +
    choose(1, 3);

// Ten fields are the point at which the screen gives up the names of the micro-operations; nine
// still get them in the test of wide rows below.
TEST(PartimopListResults, TenFieldsUseTheCompactTableOnTheScreen) {
  const std::string shown = kTenFields + choose(3, 4) + "e";
  PartimopRun run(shown + "<Enter><Enter>");
  run.run();
  // The first column takes seven subsets and the second goes on with Y8, the checksum last. A row
  // here has 4 + 3 + 10 + 6 + 3 = 26 characters, so 13 blanks bring the second column to column
  // 40.
  EXPECT_EQ(work_rows(run.after(shown)),
            (std::vector<std::string>{
                "",
                kListingPrompt,
                "",
                "    Y1=1000000000      n=1" + blanks(13) + "Y8=0000000100      n=1",
                "",
                "    Y2=0100000000      n=1" + blanks(13) + "Y9=0000000010      n=1",
                "",
                "    Y3=0010000000      n=1" + blanks(13) + "Y10=0000000001      n=1",
                "",
                "    Y4=0001000000      n=1" + blanks(13) + "R =1111111111   - контрольна",
                blanks(64) + "  сума",
                "    Y5=0000100000      n=1",
                "",
                "    Y6=0000010000      n=1",
                "",
                "    Y7=0000001000      n=1",
            }))
      << run.after(shown).dump();
  // The last column is one blank wider than the others because its name, Y10, is one character
  // longer.
  EXPECT_EQ(work_rows(run.after(shown + "<Enter>")),
            (std::vector<std::string>{
                "",
                blanks(19) + "КОДИ ПОЛIВ МIКРОКОМАНД",
                "",
                "        Y1  Y2  Y3  Y4  Y5  Y6  Y7  Y8  Y9  Y10",
                "",
                "  NOP   0   0   0   0   0   0   0   0   0    0",
                "        1   1   1   1   1   1   1   1   1    1",
            }));
}

// The same ten fields that get the compact table on the screen keep their names on paper.
TEST(PartimopListResults, TenFieldsAreNamedOnThePrinter) {
  PartimopRun run(kTenFields + choose(3, 4) + "P");
  run.run();
  // The first field stands after a margin of four blanks and is written out by hand; the loop adds
  // the other nine with the gap between fields.
  std::string header = "        Y1";
  std::string nop = "    NOP 0";
  std::string codes = "    y01 1";
  for (int s = 2; s <= 10; ++s) {
    // The gap is the width of the code plus three blanks, here 1 + 3 = 4, and then " Y".
    header += blanks(4) + " Y" + std::to_string(s);
    nop += "  NOP 0";
    codes += "  y" + std::string(s < 10 ? "0" : "") + std::to_string(s) + " 1";
  }
  const std::string printed = run.machine.printed();
  // Only the end of the printout is compared, because the listing of the subsets comes before the
  // table.
  const std::string table =
      "      КОДИ ПОЛIВ МIКРОКОМАНД\r\n\r\n" + header + "\r\n\r\n" + nop + "\r\n" + codes + "\r\n";
  // The subtraction below is unsigned and would wrap if the printout were too short. The UTF-8
  // size is larger than the CP866 one, since a Cyrillic letter takes two bytes instead of one, so
  // this check is sufficient for both.
  ASSERT_GE(printed.size(), table.size());
  EXPECT_EQ(printed.substr(printed.size() - platform::utf8_to_cp866(table).size()),
            platform::utf8_to_cp866(table));
}

TEST(PartimopListResults, TheNamedTableStopsAfterElevenCodeRows) {
  // With no compatible pairs listed, all 12 micro-operations share one field. NOP makes 13 codes,
  // so the width is 4 bits.
  const std::string page1 = std::string(kPastTitle) + "<Enter>Y" + typed({"0 12", "@"}) +
                            choose(1, 3) + choose(3, 4) + "E<Enter>";
  const std::string page2 = page1 + "<Enter>";
  PartimopRun run(page2 + "<Enter>");
  run.run();
  std::vector<std::string> first = {
      "", blanks(19) + "КОДИ ПОЛIВ МIКРОКОМАНД", "", "        Y1", "", "    NOP 0000"};
  // The code of a member is its place in the field in binary, starting from 1 because 0 is NOP.
  // The entry at index c - 1 is the code of y with number c.
  const char* codes[] = {"0001", "0010", "0011", "0100", "0101", "0110",
                         "0111", "1000", "1001", "1010", "1011"};
  for (int c = 1; c <= 11; ++c)
    first.push_back("    y" + std::string(c < 10 ? "0" : "") + std::to_string(c) + " " +
                    codes[c - 1]);
  // Six rows of heading and NOP plus eleven code rows make 17, so the prompt takes the last of the
  // 18 rows.
  first.push_back(blanks(26) + "ДЛЯ ПРОДОВЖЕННЯ  \"ВВIД\"");
  EXPECT_EQ(work_rows(run.after(page1)), first) << run.after(page1).dump();
  // The second page repeats neither title, header nor NOP row; y12 has code 1100, which is 12.
  EXPECT_EQ(work_rows(run.after(page2)), (std::vector<std::string>{"", "", "    y12 1100"}));
  EXPECT_EQ(run.screen().text(25, 13, 38), kMenuCaption);
}

TEST(PartimopListResults, TheCompactTableStopsAfterElevenCodeRowsToo) {
  // y1 … y12 share R1; y13 … y21 each occur with y1 and with every one after y12 before them:
  // ten fields, the first of 12 members.
  std::vector<std::string> lines = {"0 21"};
  std::string partners = " 1";
  // The number is added to the partners only after its own line is stored, so no line names
  // itself: "13 1", then "14 1 13", up to "21 1 13 14 15 16 17 18 19 20".
  for (int i = 13; i <= 21; ++i) {
    lines.push_back(std::to_string(i) + partners);
    partners += " " + std::to_string(i);
  }
  lines.push_back("@");
  const std::string page1 = std::string(kPastTitle) + "<Enter>Y" + typed(lines) + choose(1, 3) +
                            choose(3, 4) + "E<Enter>";
  PartimopRun run(page1 + "<Enter><Enter>");
  run.run();
  const std::vector<std::string> rows = work_rows(run.after(page1));
  // Stops the test before the indexing below if the page is not full.
  ASSERT_EQ(rows.size(), 18U) << run.after(page1).dump();
  EXPECT_EQ(rows[3], "        Y1     Y2  Y3  Y4  Y5  Y6  Y7  Y8  Y9  Y10");
  // The first field has 12 members and is 4 digits wide, the others have one member and one digit.
  // Each column is as wide as its own codes need.
  EXPECT_EQ(rows[5], "  NOP   0000   0   0   0   0   0   0   0   0    0");
  EXPECT_EQ(rows[6], "        0001   1   1   1   1   1   1   1   1    1");
  // The one-member fields have run out of codes after 1, so only the first column goes on.
  EXPECT_EQ(rows[7], "        0010");
  EXPECT_EQ(rows[16], "        1011");
  EXPECT_EQ(rows[17], blanks(26) + "ДЛЯ ПРОДОВЖЕННЯ  \"ВВIД\"");
  EXPECT_EQ(work_rows(run.after(page1 + "<Enter>")),
            (std::vector<std::string>{"", "", "        1100"}));
  EXPECT_EQ(run.screen().text(25, 13, 38), kMenuCaption);
}

// In the inverse form the listed pairs are the ones that conflict in the other sense, so an empty
// list makes every pair compatible and no two micro-operations can share a field.
TEST(PartimopListResults, MoreThanFourteenSubsetsGoOnAfterAPause) {
  // The inverse form with no pairs listed: 16 fields of one member each.
  const std::string shown = std::string(kPastTitle) + "<Enter>N" + typed({"0 16", "@"}) +
                            choose(1, 3) + choose(3, 4) + "E";
  PartimopRun run(shown + "<Enter><Enter>");
  run.run();
  // The row of subset s: a single 1 at place s among 16 digits, and a width of 1 bit.
  auto line = [](int s) {
    return "Y" + std::to_string(s) + "=" + std::string(static_cast<std::size_t>(s - 1), '0') + "1" +
           std::string(static_cast<std::size_t>(16 - s), '0') + "      n=1";
  };
  std::vector<std::string> first = {"", kListingPrompt, ""};
  // Subset s stands beside s + 7, for example Y1 beside Y8 and Y7 beside Y14. The blanks fill the
  // first column up to 39 characters, margin included.
  for (int s = 1; s <= 7; ++s) {
    first.push_back("    " + line(s) + blanks(39 - 4 - static_cast<int>(line(s).size())) +
                    line(s + 7));
    // A blank row separates the subsets. The one after the seventh is added below the loop, which
    // leaves the prompt on row 18: 3 + 7 + 6 + 1 rows come before it.
    if (s < 7) first.emplace_back();
  }
  first.emplace_back();
  first.emplace_back(blanks(26) + "ДЛЯ ПРОДОВЖЕННЯ  \"ВВIД\"");
  EXPECT_EQ(work_rows(run.after(shown)), first) << run.after(shown).dump();
  // Two subsets are left for the second page. They fit in its first column, so the checksum
  // follows there too.
  EXPECT_EQ(
      work_rows(run.after(shown + "<Enter>")),
      (std::vector<std::string>{"", "", "", "    " + line(15), "", "    " + line(16), "",
                                "    R =1111111111111111   - контрольна", blanks(31) + "сума"}));
}

TEST(PartimopListResults, RowsTooLongForTwoColumnsMakePagesOfSeven) {
  // 30 fields of one member: "Y10=" and 30 digits do not fit from column 40.
  const std::string shown = std::string(kPastTitle) + "<Enter>N" + typed({"0 30", "@"}) +
                            choose(1, 3) + choose(3, 4) + "E";
  PartimopRun run(shown + "<Enter>");
  run.run();
  const std::vector<std::string> rows = work_rows(run.after(shown));
  ASSERT_EQ(rows.size(), 18U);
  for (int s = 1; s <= 7; ++s) {
    // Subsets stand on every second row from index 3, so s = 1 is at 3 and s = 7 at 15.
    EXPECT_EQ(rows[static_cast<std::size_t>(2 * s + 1)],
              "    Y" + std::to_string(s) + "=" +
                  std::string(static_cast<std::size_t>(s - 1), '0') + "1" +
                  std::string(static_cast<std::size_t>(30 - s), '0') + "      n=1");
  }
  EXPECT_EQ(rows[17], blanks(26) + "ДЛЯ ПРОДОВЖЕННЯ  \"ВВIД\"");
  // One column means that the second page starts with Y8, not with Y15.
  EXPECT_EQ(work_rows(run.after(shown + "<Enter>"))[3].substr(0, 8), "    Y8=0");
}

// Rows of the first column that would reach the second one, or rows of the second one that would
// wrap (the checksum row too), make pages of one column; nothing covers the widths.
TEST(PartimopListResults, TwoColumnsOnlyWhereNoRowReachesAnother) {
  // The second column has room for 39 characters. The checksum row needs 3 + n + 15: 39 at n = 21,
  // which just fits, and 40 at n = 22, which does not. From n = 24 the first column is too long as
  // well, with 4 + 3 + 24 + 9 = 40 characters.
  for (const int n : {21, 22, 24, 26}) {
    SCOPED_TRACE(n);
    // The inverse form with no pairs listed: n fields of one member each.
    const std::string shown = std::string(kPastTitle) + "<Enter>N" +
                              typed({"0 " + std::to_string(n), "@"}) + choose(1, 3) + choose(3, 4) +
                              "E";
    PartimopRun run(shown + "<Enter>");
    run.run();
    auto line = [n](int s) {
      return "Y" + std::to_string(s) + "=" + std::string(static_cast<std::size_t>(s - 1), '0') +
             "1" + std::string(static_cast<std::size_t>(n - s), '0') + "      n=1";
    };
    const std::vector<std::string> rows = work_rows(run.after(shown));
    ASSERT_EQ(rows.size(), 18U) << run.after(shown).dump();
    const bool two_columns = n == 21;
    for (int s = 1; s <= 7; ++s) {
      // At n = 21 a row of the first column has 37 characters, margin included, so two blanks
      // remain before the second.
      const std::string second =
          two_columns ? blanks(39 - 4 - static_cast<int>(line(s).size())) + line(s + 7) : "";
      EXPECT_EQ(rows[static_cast<std::size_t>(2 * s + 1)], "    " + line(s) + second);
    }
    EXPECT_EQ(rows[17], blanks(26) + "ДЛЯ ПРОДОВЖЕННЯ  \"ВВIД\"");
    // The next page: Y8 alone in one column; Y15 and, in the second column, the checksum row.
    const std::string next = two_columns ? "    " + line(15) + blanks(1) +
                                               "R =" + std::string(21, '1') + "   - контрольна"
                                         : "    " + line(8);
    EXPECT_EQ(work_rows(run.after(shown + "<Enter>"))[3], next);
  }
}

// One field of 65 members needs 66 codes, so 7 bits. The subset row is 3 + 65 + 9 = 77 characters
// long: 74 fit and "n=7" goes on in the row that is otherwise left blank. Of the checksum row 74
// characters end after the first letter of its caption.
TEST(PartimopListResults, AWrappedChecksumRowKeepsItsLastWordBelowIt) {
  // 65 micro-operations in one field: the rows wrap at the window's edge.
  const std::string shown = std::string(kPastTitle) + "<Enter>Y" + typed({"0 65", "@"}) +
                            choose(1, 3) + choose(3, 4) + "E";
  PartimopRun run(shown);
  run.run();
  const std::string ones(65, '1');
  EXPECT_EQ(work_rows(run.screen()),
            (std::vector<std::string>{
                "",
                kListingPrompt,
                "",
                // Row 4 from column 5 holds 74 characters; the rest goes on at row 5.
                "    Y1=" + ones,
                "n=7",
                "    R =" + ones + "   - к",
                "онтрольна",
                blanks(31) + "сума",
            }))
      << run.screen().dump();
}

TEST(PartimopListResults, WideCodeRowsGoOnInBandsOfWholeFieldsAndToTheNextPageWhole) {
  // Nine fields of eight members (4 bits): a named row of codes is 92 characters, two screen rows:
  // fields 1-7 (72 characters), then fields 8 and 9, every name on the row of its code and the
  // header's names over their codes.
  std::vector<std::string> lines = {"0 72"};
  std::string firsts;
  // Each member lists the first member of every earlier field, such as "9 1" or "17 1 9". That
  // bars it from those fields, while the members of one group never list each other and stay
  // together. The first group has no partners.
  for (int s = 1; s <= 9; ++s) {
    for (int m = 8 * (s - 1) + 1; m <= 8 * s; ++m) lines.push_back(std::to_string(m) + firsts);
    firsts += " " + std::to_string(8 * (s - 1) + 1);
  }
  lines.push_back("@");
  const std::string page1 = std::string(kPastTitle) + "<Enter>Y" + typed(lines) + choose(1, 3) +
                            choose(3, 4) + "E<Enter><Enter>";  // two pages of subsets
  PartimopRun run(page1 + "<Enter><Enter>");
  run.run();
  const std::vector<std::string> first = work_rows(run.after(page1));
  ASSERT_EQ(first.size(), 18U) << run.after(page1).dump();
  std::string header = "        Y1";
  std::string nop = "    NOP 0000";
  std::string codes = "    y01 0001";
  for (int s = 2; s <= 7; ++s) {
    // The code is 4 digits wide, so 4 + 3 = 7 blanks precede " Y".
    header += blanks(7) + " Y" + std::to_string(s);
    nop += "  NOP 0000";
    // The first member of field s is 8s - 7: 9 for the second field, the only one here that needs
    // a leading zero, then 17, 25 and so on.
    codes += "  y" + std::string(s == 2 ? "0" : "") + std::to_string(8 * s - 7) + " 0001";
  }
  EXPECT_EQ(first[3], header);
  // The second band has no margin of four blanks; the names stand over the codes, which begin
  // after the six characters of "  NOP ".
  EXPECT_EQ(first[4], blanks(6) + "Y8" + blanks(8) + "Y9");
  EXPECT_EQ(first[5], "");
  EXPECT_EQ(first[6], nop);
  EXPECT_EQ(first[7], "  NOP 0000  NOP 0000");
  EXPECT_EQ(first[8], codes);  // codes from row 9
  EXPECT_EQ(first[9], "  y57 0001  y65 0001");
  EXPECT_EQ(first[14].substr(0, 12), "    y04 0100");
  // Each code row takes two screen rows, so y01 to y04 fill indexes 8 to 15. One row is left
  // before the prompt, too little for y05, which moves to the next page whole.
  EXPECT_EQ(first[16], "");
  EXPECT_EQ(first[17], blanks(26) + "ДЛЯ ПРОДОВЖЕННЯ  \"ВВIД\"");
  const std::vector<std::string> second = work_rows(run.after(page1 + "<Enter>"));
  EXPECT_EQ(second[2].substr(0, 12), "    y05 0101");
  EXPECT_EQ(second[8].substr(0, 12), "    y08 1000");
  // Two blank rows and the four remaining codes at two rows each make 10.
  EXPECT_EQ(second.size(), 10U);
}

TEST(PartimopListResults, NinetyNineFieldsAreShownAndPrintedWithoutHarm) {
  // The inverse form with no pairs listed: every pair conflicts, a field for each.
  const std::string shown = std::string(kPastTitle) + "<Enter>N" + typed({"0 99", "@"}) +
                            choose(1, 3) + choose(3, 4) + "E";
  // Enough Enters for every page (the rows are too long for two columns, and the table of codes
  // wraps); the ones left over choose LR again and are ignored by its prompt.
  PartimopRun run(shown + repeat("<Enter>", 40) + "P");
  run.run();
  // The script was played to its end, so no page or prompt held it up.
  EXPECT_TRUE(run.result.script_ended);
  EXPECT_EQ(run.screen().text(25, 13, 38), kMenuCaption);
  const std::string printed = run.machine.printed();
  EXPECT_NE(printed.find("    Y99=" + std::string(98, '0') + "1      n=1\r\n"), std::string::npos);
  // The last line printed is the only code row of the compact table. Columns from Y10 on are one
  // blank wider because of their longer names.
  std::string codes = "        1";
  for (int s = 2; s <= 99; ++s) codes += (s < 10 ? "   1" : "    1");
  // The 2 stands for the CR LF that ends the line.
  EXPECT_EQ(printed.substr(printed.size() - codes.size() - 2), codes + "\r\n");
}

TEST(PartimopListResults, ThePrintedListingOfTheExample) {
  // The replay leaves its subsets behind, so LR prints them without another R. The bar is still on
  // TEST, item 5.
  PartimopRun run(kOpenTest + "<Enter>YYY<Enter><Enter>" + choose(5, 4) + "P");
  run.machine.directory.write("test.pas", dos_text(kTestFile));
  run.run();
  // The paper differs from the screen: the checksum row begins with "Y =" and keeps its caption on
  // one line, and fields without a code are padded with blanks that must match too. For Y4 that is
  // the gap of 2 and then 1 + 4 = 5 blanks.
  const std::string want =
      std::string("\r\n") +
      "РЕЗУЛЬТАТ  Y= Y1 U Y2 U Y3 U Y4\r\n"
      "\r\n"
      "            розряди\r\n"
      "       1      ...       18\r\n"
      "\r\n"
      "    Y1=101101100000111100      n=4\r\n"
      "\r\n"
      "    Y2=010010010011000000      n=3\r\n"
      "\r\n"
      "    Y3=000000001100000001      n=2\r\n"
      "\r\n"
      "    Y4=000000000000000010      n=1\r\n"
      "\r\n"
      "    Y =111111111111111111   - контрольна сума\r\n"
      "\r\n"
      "      КОДИ ПОЛIВ МIКРОКОМАНД\r\n"
      "\r\n"
      "        Y1        Y2       Y3      Y4\r\n"  // blanks: width + 3, then " Y"
      "\r\n"
      "    NOP 0000  NOP 000  NOP 00  NOP 0\r\n"
      "    y01 0001  y02 001  y09 01  y17 1\r\n"
      // A field without the code: its width + 4 blanks after the 2 between fields.
      "    y03 0010  y05 010  y10 10" +
      blanks(2 + 5) + "\r\n" + "    y04 0011  y08 011  y18 11" + blanks(2 + 5) + "\r\n" +
      "    y06 0100  y11 100" + blanks(2 + 6 + 2 + 5) + "\r\n" + "    y07 0101  y12 101" +
      blanks(2 + 6 + 2 + 5) + "\r\n" + "    y13 0110" + blanks(2 + 7 + 2 + 6 + 2 + 5) + "\r\n" +
      "    y14 0111" + blanks(2 + 7 + 2 + 6 + 2 + 5) + "\r\n" + "    y15 1000" +
      blanks(2 + 7 + 2 + 6 + 2 + 5) + "\r\n" + "    y16 1001" + blanks(2 + 7 + 2 + 6 + 2 + 5) +
      "\r\n";
  // The printer receives CP866 bytes, so the expected text is converted before the whole printout
  // is compared.
  EXPECT_EQ(run.machine.printed(), platform::utf8_to_cp866(want));
  EXPECT_EQ(run.screen().text(25, 13, 38), kMenuCaption);
}

}  // namespace
}  // namespace partimop::testing
