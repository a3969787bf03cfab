// Items M and LM of partimop: the choice of the form, typing array M with its two checks and the
// "@" rules, scrolling, the listing with its confirmation and correction, the printed listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "partimop/screens/tests/screen_test_support.hpp"

namespace partimop::testing {
namespace {

const std::string kOpenM = std::string(kPastTitle) + "<Enter>";

int bells(const PartimopRun& run) {
  return static_cast<int>(std::count(run.tones().begin(), run.tones().end(), 800));
}

TEST(PartimopEnterM, AsksForTheFormAndQReturns) {
  PartimopRun run(kOpenM + "q");
  run.run();
  const auto& w = run.waits();
  ASSERT_EQ(w.size(), 4U);
  const Screen& s = w[2];
  EXPECT_EQ(work_rows(s), (std::vector<std::string>{
                              "",
                              blanks(29) + "Вихiд -> \"Q\"",
                              "",
                              blanks(23) + "Матриця сумiсностi  S   Y/N -?",
                          }))
      << s.dump();
  EXPECT_EQ(s.text(22, 4, 38), "          Ввiд  масиву  М             ");  // the title, hint 1
  EXPECT_FALSE(s.cursor_visible);
  // q (a small letter) returns to the menu.
  EXPECT_EQ(w[3].text(1, 13, 1), "║");
  EXPECT_EQ(w[3].text(25, 23, 38), "          Ввiд  масиву  М             ");
}

TEST(PartimopEnterM, AnyOtherKeyAsksAgainAndTheCursorShowsForTyping) {
  PartimopRun run(kOpenM + "x<F2>y");
  run.run();
  const auto& w = run.waits();
  ASSERT_EQ(w.size(), 6U);
  EXPECT_EQ(w[3].cells, w[2].cells);  // the question again on a cleared window
  EXPECT_EQ(w[4].cells, w[2].cells);
  // y: typing starts at column 5 of row 2 with the cursor shown.
  EXPECT_EQ(work_rows(w[5]), std::vector<std::string>{});
  EXPECT_TRUE(w[5].cursor_visible);
  EXPECT_EQ(w[5].cursor_column, 6);
  EXPECT_EQ(w[5].cursor_row, 6);
}

TEST(PartimopTypeRows, BothCheckMessagesThenTheCorrectedRowEndsTheInput) {
  const std::string typing = kOpenM + "Y" + typed({"0 18", "3 1 2 1", "@"});
  const std::string wrong_row = typing + typed({"3 5"});
  const std::string listing = wrong_row + typed({"", "3 1 2"}) + "<Right><Enter>E";
  PartimopRun run(listing);
  run.run();
  // After "@": the overflow of row 3, with the bell, on row 2 from column 30.
  const Screen& overflow = run.after(typing);
  EXPECT_EQ(work_rows(overflow), (std::vector<std::string>{
                                     "",
                                     "    0 18" + blanks(21) + " ПЕРЕПОВНЕННЯ  3  РЯДКУ",
                                     "    3 1 2 1",
                                     "    @",
                                 }))
      << overflow.dump();
  EXPECT_EQ(attributes(overflow, 6, 31, 53), attribute_run(0x0F, 23));
  EXPECT_EQ(overflow.cursor_row, 9);  // the next line on row 5 of the window
  // "3 5" is checked at once: row 3 now lists 5.
  const Screen& wrong = run.after(wrong_row);
  EXPECT_EQ(work_rows(wrong), (std::vector<std::string>{
                                  "",
                                  "    0 18" + blanks(21) + " ПОМИЛКА  В  РЯДКУ -  3",
                                  "    3 1 2 1",
                                  "    @",
                                  "    3 5",
                              }))
      << wrong.dump();
  EXPECT_GE(bells(run), 1);  // two bells close together sound as one
  // An empty line is ignored: the next prompt comes on the next row.
  EXPECT_EQ(run.after(wrong_row + "<Enter>").cursor_row, wrong.cursor_row + 1);
  EXPECT_EQ(run.after(wrong_row + "<Enter>").text(31, 6, 27), " ПОМИЛКА  В  РЯДКУ -  3    ");
  // "3 1 2" passes and ends the input. LM lists the rows.
  std::vector<std::string> rows = {"", kListingPrompt};
  for (int i = 1; i <= 15; ++i)
    rows.push_back("    " + std::string(i < 10 ? "0" : "") + std::to_string(i) +
                   (i == 3 ? "  01 02" : ""));
  EXPECT_EQ(work_rows(run.after(listing)), with_last_row(rows, kConfirm));
}

TEST(PartimopTypeRows, AnAtSignEndsOnlyWhenTheChecksPassAndIsNotStored) {
  const std::string typing = kOpenM + "Y" + typed({"0 4", "2 1", "4 4", "4 3 1@"});
  const std::string listing = typing + typed({"4 1 2 3"}) + "<Right><Enter>E";
  PartimopRun run(listing);
  run.run();
  // "4 4" is wrong; "4 3 1@" is not stored, so row 4 is still wrong when checked.
  EXPECT_EQ(work_rows(run.after(typing)), (std::vector<std::string>{
                                              "",
                                              "    0 4" + blanks(22) + " ПОМИЛКА  В  РЯДКУ -  4",
                                              "    2 1",
                                              "    4 4",
                                              "    4 3 1@",
                                          }));
  // "4 1 2 3" passes at once and ends the input.
  EXPECT_EQ(
      work_rows(run.after(listing)),
      with_last_row({"", kListingPrompt, "    01", "    02  01", "    03", "    04  01 02 03"},
                    kConfirm));
}

TEST(PartimopTypeRows, AnAtSignWithNoCountEndsAtOnce) {
  PartimopRun run(kOpenM + "Y" + typed({"5 1", "@"}));
  run.run();
  // Back on the menu after "@": n = 0 ends the input without checks.
  EXPECT_EQ(run.screen().text(25, 13, 38), "    ГОЛОВНЕ  МЕНЮ  Quit->вихiд        ");
  EXPECT_EQ(bells(run), 0);
}

TEST(PartimopTypeRows, FromRowEighteenEveryLineIsTypedOnTheLastRow) {
  std::vector<std::string> lines = {"0 25"};
  for (int i = 1; i <= 24; ++i) lines.push_back(std::to_string(i));
  auto shown = [&](int first, int last) {
    std::vector<std::string> rows;
    for (int i = first; i <= last; ++i)
      rows.push_back("    " + lines[static_cast<std::size_t>(i - 1)]);
    return rows;
  };
  const std::string sixteen = kOpenM + "Y" + typed({lines.begin(), lines.begin() + 16});
  PartimopRun run(kOpenM + "Y" + typed(lines));
  run.run();
  // After 16 lines (rows 2-17) the next is typed on row 18 ...
  std::vector<std::string> rows = {""};
  for (const std::string& r : shown(1, 16)) rows.push_back(r);
  EXPECT_EQ(work_rows(run.after(sixteen)), rows);
  EXPECT_EQ(run.after(sixteen).cursor_row, 22);
  // ... and after 25 lines rows 1-17 hold lines 9-25, the cursor on row 18.
  const Screen& s = run.waits().back();
  EXPECT_EQ(work_rows(s), shown(9, 25)) << s.dump();
  EXPECT_EQ(s.cursor_row, 22);
  EXPECT_EQ(s.cursor_column, 6);
}

TEST(PartimopTypeRows, ALongLineThatWrapsIsNotOverwrittenByTheNextPrompt) {
  std::string long_line = "30";
  for (int j = 1; j <= 29; ++j) long_line += " " + std::to_string(j);  // 80 characters
  const std::string typing = kOpenM + "Y" + typed({"0 30", long_line});
  PartimopRun run(typing + "x");
  run.run();
  const Screen& s = run.after(typing);
  const std::string shown = "    " + long_line;
  EXPECT_EQ(work_rows(s),
            (std::vector<std::string>{"", "    0 30", shown.substr(0, 78), shown.substr(78)}));
  EXPECT_EQ(s.cursor_row, 5 + 4);  // the next prompt on row 5 of the window
  EXPECT_EQ(work_rows(run.screen())[4], "    x");
}

// --- LM ----------------------------------------------------------------------------------------

// Array M of 20 micro-operations with three rows filled, typed through M (item 1 stays the last
// chosen item).
const std::string kTwentyRows = kOpenM + "Y" + typed({"0 20", "2 1", "7 1 2 3", "20 19 1", "@"});
const std::string kOpenLM = "<Right><Enter>";

std::string row_label(int i) {
  return std::string(i < 10 ? "0" : "") + std::to_string(i);
}

TEST(PartimopListM, PagesOfFifteenRowsAndACorrectionThroughN) {
  const std::string first_page = kTwentyRows + kOpenLM + "E";
  const std::string second_page = first_page + "Y";
  const std::string how_to = second_page + "N";
  const std::string correction = how_to + "<Enter>";
  const std::string relisted =
      correction + typed({"7 4", "@"}) + "<Enter>e";  // LM is the last chosen item
  PartimopRun run(relisted);
  run.run();

  std::vector<std::string> rows = {"", kListingPrompt};
  for (int i = 1; i <= 15; ++i)
    rows.push_back("    " + row_label(i) + (i == 2 ? "  01" : i == 7 ? "  01 02 03" : ""));
  const Screen& s1 = run.after(first_page);
  EXPECT_EQ(work_rows(s1), with_last_row(rows, kConfirm)) << s1.dump();
  EXPECT_EQ(attributes(s1, 22, 31, 43), attribute_run(0x74, 13));  // red on light grey
  // Y: the rest on a cleared window from row 3.
  EXPECT_EQ(
      work_rows(run.after(second_page)),
      with_last_row({"", "", "    16", "    17", "    18", "    19", "    20  19 01"}, kConfirm));
  // N: how to correct.
  EXPECT_EQ(rows_of(run.after(how_to), 2, 11, 79, 18),
            (std::vector<std::string>{
                "    20  19 01" + blanks(6) + "╔" + repeat("═", 34) + "╗",
                blanks(19) + "║" + blanks(34) + "║",
                blanks(19) + "║" + blanks(4) + "   При корегуваннi введiть" + blanks(4) + "║",
                blanks(19) + "║" + blanks(34) + "║",
                blanks(19) + "║" + blanks(4) + "  тiлькi помилковi рядкi" + blanks(6) + "║",
                blanks(19) + "║" + blanks(34) + "║",
                blanks(19) + "║" + blanks(4) + "i символ \"@\" для завершення" + blanks(3) + "║",
                blanks(19) + "╚" + repeat("═", 34) + "╝",
            }))
      << run.after(how_to).dump();
  // Enter: typing in a work window one row lower, titled as item M.
  const Screen& c = run.after(correction);
  EXPECT_EQ(c.line(5), "╔" + repeat("═", 20) + "          Ввiд  масиву  М             " +
                           repeat("═", 20) + "╗")
      << c.dump();
  EXPECT_EQ(c.line(24), "╚" + repeat("═", 78) + "╝");
  EXPECT_EQ(rows_of(c, 2, 6, 79, 23), std::vector<std::string>{});
  EXPECT_TRUE(c.cursor_visible);
  EXPECT_EQ(c.cursor_column, 6);
  EXPECT_EQ(c.cursor_row, 7);
  // Only row 7 was typed again.
  rows[8] = "    07  04";
  EXPECT_EQ(work_rows(run.after(relisted)), with_last_row(rows, kConfirm));
}

TEST(PartimopListM, BackAtTheMenuAfterACorrectionNothingIsLeftBelowTheWorkWindow) {
  // The correction's window on rows 5-24 goes; the work window on rows 4-23 comes back.
  PartimopRun run(kTwentyRows + kOpenLM + "EYN<Enter>" + typed({"7 4", "@"}));
  run.run();
  const Screen& s = run.screen();
  EXPECT_EQ(s.line(4), "╔" + repeat("═", 78) + "╗") << s.dump();
  EXPECT_EQ(s.line(23).substr(0, 6), "╚═");
  EXPECT_EQ(s.line(24), blanks(80)) << s.dump();
  EXPECT_EQ(s.attribute(1, 24), 0x07);
}

TEST(PartimopListM, ALongRowThatWouldNotFitStartsTheNextPage) {
  std::string long_line = "30";
  for (int j = 1; j <= 29; ++j) long_line += " " + std::to_string(j);
  const std::string page2 = kOpenM + "Y" + typed({"0 30", long_line, "@"}) + kOpenLM + "EY";
  const std::string page3 = page2 + "Y";
  PartimopRun run(page3);
  run.run();
  // Rows 16-29 on rows 3-16; row 30 takes two rows and would run into the question.
  std::vector<std::string> second = {"", ""};
  for (int i = 16; i <= 29; ++i) second.push_back("    " + row_label(i));
  EXPECT_EQ(work_rows(run.after(page2)), with_last_row(second, kConfirm));
  std::string listed = "    30  ";
  for (int j = 1; j <= 29; ++j) listed += row_label(j) + " ";
  EXPECT_EQ(work_rows(run.after(page3)),
            with_last_row({"", "", listed.substr(0, 78), rtrim(listed.substr(78))}, kConfirm));
}

TEST(PartimopListM, F10OrDReturnsAndOtherKeysAskAgain) {
  PartimopRun run(kTwentyRows + kOpenLM + "x<Down>D" + kOpenLM + "d" + kOpenLM + "<F10>");
  run.run();
  const auto& w = run.waits();
  EXPECT_EQ(run.machine.printed(), "");
  EXPECT_EQ(w.back().text(25, 13, 38), "    ГОЛОВНЕ  МЕНЮ  Quit->вихiд        ");
  EXPECT_EQ(work_rows(run.after(kTwentyRows + kOpenLM + "x<Down>")),
            (std::vector<std::string>{"", kListingPrompt}));
}

TEST(PartimopListM, ThePrinterGetsTheListingByteForByte) {
  PartimopRun run(kTwentyRows + kOpenLM + "P" + choose(2, 1) + "N" + typed({"0 3", "3 1", "@"}) +
                  kOpenLM + "р");
  run.run();
  const std::string want =
      "\r\n"
      "   Массив  М  ( нижня половина S)  \r\n"
      "\r\n"
      "   01  \r\n   02  01 \r\n   03  \r\n   04  \r\n   05  \r\n   06  \r\n"
      "   07  01 02 03 \r\n   08  \r\n   09  \r\n   10  \r\n   11  \r\n   12  \r\n"
      "   13  \r\n   14  \r\n   15  \r\n   16  \r\n   17  \r\n   18  \r\n   19  \r\n"
      "   20  19 01 \r\n"
      // The inverse form, printed with the Cyrillic Р.
      "\r\n"
      "   Масив,iнверсний  М\r\n"
      "\r\n"
      "   01  \r\n   02  \r\n   03  01 \r\n";
  EXPECT_EQ(run.machine.printed(), platform::utf8_to_cp866(want));
}

TEST(PartimopListM, APrinterThatCannotBeOpenedIsReportedAndNothingIsLost) {
  const std::string refused = kTwentyRows + kOpenLM + "P";
  PartimopRun run(refused + "x<Enter>" + "<Enter>E");
  std::filesystem::create_directory(run.machine.directory.path() / "lpt1.prn");
  run.run();
  const Screen& s = run.after(refused);
  EXPECT_EQ(work_rows(s)[9],
            blanks(7) + "Принтер недоступний: лiстинг не надруковано. Натиснiть \"ВВIД\"")
      << s.dump();
  EXPECT_EQ(bells(run), 1);
  EXPECT_EQ(run.after(refused + "x").cells, s.cells);  // only Enter goes on
  EXPECT_EQ(work_rows(run.waits().back())[8], "    07  01 02 03");
}

}  // namespace
}  // namespace partimop::testing
