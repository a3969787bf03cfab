// The listings run headless on the example scheme and on typed arrays: screen pages, questions
// and corrections, the "OK" box, and the printer bytes; and the line formats.
#include "tabsynt/screens/listings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tabsynt/screens/tests/screen_test_support.hpp"

namespace tabsynt {
namespace {

using platform::utf8_to_cp866;
using testing::choose;
using testing::framed;
using testing::kExampleArrays;
using testing::kExampleMoore;
using testing::kTitle;
using testing::printed_lines;
using testing::status;
using testing::TabsyntRun;

const std::string kMainText = "       ГЛАВНОЕ МЕНЮ  Quit->выход         ";

// Rows first … of the main area hold these texts from column 2.
void expect_rows(const platform::Screen& s, int first, const std::vector<std::string>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = first + static_cast<int>(i);
    EXPECT_EQ(s.line(r), framed(rows[i])) << "row " << r << "\n" << s.dump();
  }
}

void expect_ok_box(const platform::Screen& s) {
  EXPECT_EQ(s.text(38, 15, 6), "╔════╗") << s.dump();
  EXPECT_EQ(s.text(38, 16, 6), "║ OK ║");
  EXPECT_EQ(s.text(38, 17, 6), "╚════╝");
  EXPECT_EQ(s.attribute(40, 16), 0xF0);
}

const std::vector<std::string> kMooreTableLines = {
    "Структурная Таблица Переходов  === Автомат : МУРА ===",
    "ИС СП 1 ",
    "01 02 . ",
    "02 03 0 ",
    "02 04 1 ",
    "03 01 . ",
    "04 01 . ",
};

// The bar is left on RT by kExampleMoore.
const std::string kListTable = kExampleMoore + choose(4, 9);

TEST(TabsyntListings, LtOnTheScreenShowsTheTablePausesAndThenTheMarkingVector) {
  TabsyntRun run(kListTable + "e<Enter>");
  run.run();
  // The pause after the table's closing line end.
  std::vector<std::string> at_pause = kMooreTableLines;
  at_pause.resize(21);
  const platform::Screen& pause = run.wait_from_end(2);
  expect_rows(pause, 3, at_pause);
  EXPECT_EQ(pause.cursor_row, 11);
  EXPECT_EQ(status(pause), "  листинг структурной таблицы переходов  ");
  // After Enter (its line end moves one row on): the marking vector, then the "OK" box.
  const platform::Screen s = run.screen();
  std::vector<std::string> rows = kMooreTableLines;
  for (const char* line : {"", "", "Вектор разметки  ГМП ", "01 01 ", "02 02 "})
    rows.push_back(line);
  expect_rows(s, 3, rows);
  EXPECT_EQ(s.text(2, 15, 6), "04 03 ");
  EXPECT_EQ(s.text(2, 16, 6), "05 04 ");
  expect_ok_box(s);
}

TEST(TabsyntListings, LtOkBoxEnterClearsTheAreaAndBringsTheMainStatus) {
  TabsyntRun run(kListTable + "e<Enter><Enter>");
  run.run();
  const platform::Screen s = run.screen();
  for (int r = 3; r <= 23; ++r) EXPECT_EQ(s.line(r), framed());
  EXPECT_EQ(status(s), kMainText);
  EXPECT_FALSE(s.cursor_visible);
}

TEST(TabsyntListings, LtOnThePrinter) {
  TabsyntRun run(kListTable + "p");
  run.run();
  expect_ok_box(run.screen());
  EXPECT_EQ(run.machine.printed(),
            printed_lines({"Структурная Таблица Переходов  === Автомат : МУРА ===", "", "ИС СП 1 ",
                           "01 02 . ", "02 03 0 ", "02 04 1 ", "03 01 . ", "04 01 . ", "",
                           "Вектор разметки  ГМП ", "", "01 01 ", "02 02 ", "04 03 ", "05 04 "}));
}

TEST(TabsyntListings, LtBeforeAnyTableShowsBlanksForTheKind) {
  TabsyntRun run(std::string(kTitle) + choose(1, 9) + "e");
  run.run();
  expect_rows(run.screen(), 3,
              {"Структурная Таблица Переходов  === Автомат :      ===", "ИС СП ", "", ""});
}

// RK through its "OK" box after the Moore table; the bar is left on RK.
const std::string kEncodeMoore = kExampleMoore + choose(4, 5) + "<Enter>";

TEST(TabsyntListings, LkOnTheScreenShowsTheCodesAndKAndEndsWithTheOkBox) {
  TabsyntRun run(kEncodeMoore + choose(5, 10) + "e");
  run.run();
  const platform::Screen s = run.screen();
  expect_rows(s, 3,
              {" Результаты  Кодирования ", "a1= 00", "a2= 01", "a3= 10", "a4= 11", "",
               "k =  1.4000000", ""});
  expect_ok_box(s);
  EXPECT_EQ(status(s), " листинг результата кодирования автомата ");
}

TEST(TabsyntListings, LkOnThePrinter) {
  TabsyntRun run(kEncodeMoore + choose(5, 10) + "p");
  run.run();
  expect_ok_box(run.screen());
  EXPECT_EQ(run.machine.printed(), printed_lines({"Результаты  Кодирования ", "a1= 00", "a2= 01",
                                                  "a3= 10", "a4= 11", "", "k =  1.4000000"}));
}

TEST(TabsyntListings, LkOfTheMealyExample) {
  TabsyntRun run(kExampleArrays + choose(2, 4) + "<F1><Enter>" + choose(4, 5) + "<Enter>" +
                 choose(5, 10) + "p");
  run.run();
  EXPECT_EQ(run.machine.printed(),
            printed_lines({"Результаты  Кодирования ", "a1= 0", "a2= 1", "", "k =  0.6666667"}));
}

TEST(TabsyntListings, LkWithoutTransitionsShowsError05) {
  TabsyntRun run(std::string(kTitle) + choose(1, 10) + "e");
  run.run();
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.line(3), framed("Ош. 05:матрица переходов пуста ", 5));
  expect_ok_box(s);
}

TEST(TabsyntListings, LkOfStatesWithoutTransitionsShowsError05BelowTheCodes) {
  // The Mealy automaton of M row (1, 0, 1): one state, no transitions.
  TabsyntRun run(std::string(kTitle) + "<Enter>1 0 1<Enter>@<Enter>" + choose(1, 4) +
                 "<F1><Enter>" + choose(4, 5) + "<Enter>" + choose(5, 10) + "e");
  run.run();
  const platform::Screen s = run.screen();
  expect_rows(s, 3,
              {" Результаты  Кодирования ", "a1= ", "", "   Ош. 05:матрица переходов пуста ", ""});
  expect_ok_box(s);
}

// LK after a new table or matrix: the codes of the earlier RK are not listed.
TEST(TabsyntListings, LkAfterANewTableOrMatrixSaysTheStatesAreNotEncoded) {
  const std::string not_encoded = "Ош. 11:состояния автомата не закодированы, выберите RK ";
  for (const std::string& keys : {
           kEncodeMoore + choose(5, 4) + "<F1><Enter>" + choose(4, 10),
           kEncodeMoore + choose(5, 3) + "1 1 2<Enter>@<Enter>" + choose(3, 10),
       }) {
    TabsyntRun screen(keys + "e");
    screen.run();
    const platform::Screen s = screen.screen();
    expect_rows(s, 3, {"   " + not_encoded, "", ""});
    expect_ok_box(s);
    TabsyntRun printer(keys + "p");
    printer.run();
    EXPECT_EQ(printer.screen().line(3), framed(not_encoded, 5));
    EXPECT_TRUE(printer.machine.printed().empty());
  }
  // RK again lists the new codes.
  TabsyntRun again(kEncodeMoore + choose(5, 4) + "<F1><Enter><Right><Enter><Enter>" +
                   choose(5, 10) + "e");
  again.run();
  expect_rows(again.screen(), 3, {" Результаты  Кодирования ", "a1= 0", "a2= 1", ""});
}

TEST(TabsyntListings, ListingsStartOnAClearedWindow) {
  // Ош. 03 of the matrix input stands on row 23 when each listing is chosen.
  for (int entry : {6, 7, 8, 9, 10}) {
    TabsyntRun run(std::string(kTitle) + choose(1, 3) + "251 1 2<Enter>" + choose(3, entry) + "e");
    run.run();
    const auto choice =
        std::find_if(run.waits().begin(), run.waits().end(), [](const platform::Screen& w) {
          return w.text(31, 3, 32) == "E: экран   P: принтер   F10:меню";
        });
    ASSERT_NE(choice, run.waits().end()) << entry;
    EXPECT_EQ(choice->line(23), framed()) << entry << "\n" << choice->dump();
    EXPECT_EQ(run.screen().line(23), framed()) << entry << "\n" << run.screen().dump();
  }
}

TEST(TabsyntListings, FTenAtTheOutputChoiceReturnsWithoutTheOkBox) {
  for (int entry : {6, 7, 8, 9, 10}) {
    TabsyntRun run(kExampleMoore + choose(4, entry) + (entry % 2 == 0 ? "<F10>" : "D"));
    run.run();
    const platform::Screen s = run.screen();
    EXPECT_EQ(s.text(38, 16, 6), "      ") << entry;
    EXPECT_EQ(status(s), kMainText) << entry;
    EXPECT_TRUE(run.machine.printed().empty());
  }
}

TEST(TabsyntListings, TheOutputChoiceTakesOnlyTypedLetters) {
  // Down (scan 80, the code of "P") and Right (77) choose nothing.
  TabsyntRun run(kListTable + "<Down><Right>");
  run.run();
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.text(31, 3, 32), "E: экран   P: принтер   F10:меню");
  EXPECT_EQ(s.attribute(31, 3), 0x4F);
  EXPECT_TRUE(run.machine.printed().empty());
}

// --- LM and LU with corrections -----------------------------------------------------------------

// Rows 1-23 of M: row i = (i, 0, i + 1), the last back to 1.
std::string m_of_23_rows() {
  std::string keys = "<Enter>";
  for (int i = 1; i <= 23; ++i)
    keys += std::to_string(i) + " 0 " + std::to_string(i < 23 ? i + 1 : 1) + "<Enter>";
  return keys + "@<Enter>";
}

std::string m_line(int i, int second, int third) {
  return testing::two_digit_text(i) + " " + testing::two_digit_text(second) + "," +
         testing::two_digit_text(third) + " ";
}

TEST(TabsyntListings, LmOf23RowsPagesAtTwentyWithACorrectionThroughN) {
  TabsyntRun run(std::string(kTitle) + m_of_23_rows() + choose(1, 6) + "e" + "N<Enter>" +
                 "7 0 9<Enter>@<Enter>" + "Y" + choose(6, 6) + "e");
  run.run();
  const auto& w = run.waits();
  // Find the first question: rows 1-20 on rows 3-22.
  std::size_t first = 0;
  while (first < w.size() && w[first].text(30, 3, 17) != "правильно (Y/N) ?") ++first;
  ASSERT_LT(first, w.size());
  const platform::Screen& page1 = w[first];
  for (int i = 1; i <= 20; ++i)
    EXPECT_EQ(page1.text(3, i + 2, 9), m_line(i, 0, i + 1)) << i << "\n" << page1.dump();
  EXPECT_EQ(page1.line(23), framed());
  // N: the correction hint, until Enter.
  const platform::Screen& hint = w[first + 1];
  EXPECT_EQ(hint.text(30, 3, 14), "при коррекции ");
  EXPECT_EQ(hint.text(30, 4, 33), "введите  только ошибочные строки ");
  EXPECT_EQ(hint.text(30, 5, 28), "и символ \"@\" для завершения ");
  EXPECT_FALSE(hint.cursor_visible);
  // The M input, its count kept: the prompt at (5, 3) on a cleared area.
  const platform::Screen& input = w[first + 2];
  EXPECT_EQ(input.line(3), framed());
  EXPECT_EQ(input.cursor_row, 3);
  EXPECT_EQ(input.cursor_column, 5);
  EXPECT_EQ(status(input), "          ввод массива М  (ГМП)          ");
  // After "@" the listing goes on with rows 21-23 on a cleared page and asks again.
  std::size_t second = first + 3;
  while (second < w.size() && w[second].text(30, 3, 17) != "правильно (Y/N) ?") ++second;
  ASSERT_LT(second, w.size());
  const platform::Screen& page2 = w[second];
  EXPECT_EQ(status(page2), "            листинг массива М            ");
  EXPECT_EQ(page2.text(3, 3, 9), m_line(21, 0, 22));
  EXPECT_EQ(page2.text(3, 4, 9), m_line(22, 0, 23));
  EXPECT_EQ(page2.text(3, 5, 9), m_line(23, 0, 1));
  EXPECT_EQ(page2.line(6), framed());
  // The next LM shows the corrected row 7.
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.text(3, 9, 9), m_line(7, 0, 9));
  EXPECT_EQ(s.text(3, 10, 9), m_line(8, 0, 9));
}

TEST(TabsyntListings, AMessageOfTheCorrectionStaysUntilEnter) {
  TabsyntRun run(kExampleArrays + choose(2, 6) + "eN<Enter>" + "4 0 9<Enter>@<Enter>");
  run.run();
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.line(3),
            framed("Ош. 04:в строке 4 есть число превыщающее максимальное число вершин 5", 3));
  EXPECT_EQ(status(s), "            листинг массива М            ");
  // Typed keys echo after the message, where the cursor stood.
  EXPECT_EQ(s.cursor_row, 3);
  EXPECT_EQ(s.cursor_column, 71);
}

TEST(TabsyntListings, LuListsTheConditionsAndPrintsWithItsTitle) {
  TabsyntRun screen(kExampleArrays + choose(2, 7) + "e");
  screen.run();
  EXPECT_EQ(screen.screen().text(3, 3, 9), "01 03,01 ");
  TabsyntRun printer(kExampleArrays + choose(2, 7) + "p");
  printer.run();
  EXPECT_EQ(printer.machine.printed(),
            printed_lines({"Массив U (условные  вершины) ГМП ", "01 03,01 "}));
}

TEST(TabsyntListings, LmOnThePrinterAsksForANewSheetAfterFiftyRows) {
  std::string keys = "<Enter>";
  for (int i = 1; i <= 51; ++i) keys += std::to_string(i) + " 0 1<Enter>";
  keys += "@<Enter>";
  TabsyntRun run(std::string(kTitle) + keys + choose(1, 6) + "p<Space>");
  run.run();
  const platform::Screen& pause = run.wait_from_end(2);
  EXPECT_EQ(pause.text(17, 11, 44), "Вставьте Новый Лист бумаги и Нажмите \"ВВОД\" ");
  EXPECT_EQ(pause.attribute(17, 11), 0x4F);
  std::vector<std::string> lines = {"Массив М (ГМП) "};
  for (int i = 1; i <= 51; ++i) lines.push_back(m_line(i, 0, 1));
  EXPECT_EQ(run.machine.printed(), printed_lines(lines));
  EXPECT_EQ(status(run.screen()), kMainText);
}

// --- LMP -----------------------------------------------------------------------------------------

const std::string kTypedMatrix =
    std::string(kTitle) + choose(1, 3) + "1 1 3<Enter>2 3 2<Enter>3 2 1<Enter>@<Enter>";

TEST(TabsyntListings, LmpOfATypedMatrixAsksAndTakesCorrections) {
  TabsyntRun run(kTypedMatrix + choose(3, 8) + "eN<Enter>2 3 4<Enter>@<Enter>" + choose(8, 8) +
                 "e");
  run.run();
  const auto& w = run.waits();
  std::size_t first = 0;
  while (first < w.size() && w[first].text(30, 3, 17) != "правильно (Y/N) ?") ++first;
  ASSERT_LT(first, w.size());
  EXPECT_EQ(w[first].text(2, 3, 25), " Матрица  Переходов  ГМП ");
  EXPECT_EQ(w[first].text(3, 4, 6), "01 03 ");
  EXPECT_EQ(w[first].text(3, 5, 6), "03 02 ");
  EXPECT_EQ(w[first].text(3, 6, 6), "02 01 ");
  // The next listing shows the corrected row.
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.text(3, 5, 6), "03 04 ");
  EXPECT_EQ(s.text(30, 3, 17), "правильно (Y/N) ?");
}

TEST(TabsyntListings, LmpAfterRtListsThePairsWithoutCorrections) {
  // The matrix was typed, then RT replaced it with the table's transitions.
  TabsyntRun run(kTypedMatrix + choose(3, 1) +
                 "1 0 2<Enter>2 0 3<Enter>3 4 5<Enter>4 0 1<Enter>"
                 "5 0 1<Enter>@<Enter>" +
                 choose(1, 2) + "1 3 1<Enter>@<Enter>" + choose(2, 4) + "<F2><Enter>" +
                 choose(4, 8) + "e");
  run.run();
  const platform::Screen s = run.screen();
  expect_rows(s, 3,
              {" Матрица  Переходов  ГМП ", "01 02 ", "02 03 ", "02 04 ", "03 01 ", "04 01 ", ""});
  expect_ok_box(s);
  EXPECT_NE(s.text(30, 3, 17), "правильно (Y/N) ?");
}

TEST(TabsyntListings, LmpAfterRkListsTheTypedRowsAndTakesCorrections) {
  // Rows (2, 5), (2, 3), (2, 3), (1, 1): RK encodes the pairs (2, 3), (2, 5) and leaves the
  // typed rows as they were, so that a correction of row 4 edits the row shown fourth.
  TabsyntRun run(std::string(kTitle) + choose(1, 3) +
                 "1 2 5<Enter>2 2 3<Enter>3 2 3<Enter>4 1 1<Enter>@<Enter>" + choose(3, 5) +
                 "<Enter>" + choose(5, 8) + "eN<Enter>4 1 2<Enter>@<Enter>" + choose(8, 8) + "e");
  run.run();
  const auto& w = run.waits();
  const auto first = std::find_if(w.begin(), w.end(), [](const platform::Screen& x) {
    return x.text(30, 3, 17) == "правильно (Y/N) ?";
  });
  ASSERT_NE(first, w.end());
  const auto rows_shown = [](const platform::Screen& x) {
    std::vector<std::string> rows;
    for (int r = 4; r <= 8; ++r) rows.push_back(x.text(3, r, 6));
    return rows;
  };
  const std::vector<std::string> typed = {"02 05 ", "02 03 ", "02 03 ", "01 01 ", "      "};
  EXPECT_EQ(rows_shown(*first), typed);
  const platform::Screen s = run.screen();
  std::vector<std::string> corrected = typed;
  corrected[3] = "01 02 ";
  EXPECT_EQ(rows_shown(s), corrected);
  EXPECT_EQ(s.text(30, 3, 17), "правильно (Y/N) ?");
}

TEST(TabsyntListings, LmpPagesOfATypedMatrixStartCleared) {
  // 21 rows: rows 1-19 on the first page, rows 20 and 21 on a cleared second one.
  std::string keys = std::string(kTitle) + choose(1, 3);
  for (int i = 1; i <= 21; ++i)
    keys += std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1) + "<Enter>";
  TabsyntRun run(keys + "@<Enter>" + choose(3, 8) + "eY");
  run.run();
  EXPECT_EQ(run.wait_from_end(2).text(3, 22, 6), "19 20 ");
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.text(2, 3, 25), " Матрица  Переходов  ГМП ") << s.dump();
  EXPECT_EQ(s.text(3, 4, 6), "20 21 ");
  EXPECT_EQ(s.text(3, 5, 6), "21 22 ");
  expect_rows(s, 6, std::vector<std::string>(17, ""));
  EXPECT_EQ(status(s), "        листинг матрицы переходов        ");
}

TEST(TabsyntListings, LmpOnThePrinter) {
  TabsyntRun run(kExampleMoore + choose(4, 8) + "p");
  run.run();
  EXPECT_EQ(run.machine.printed(), printed_lines({" Матрица  Переходов  ГМП ", "", "01 02 ",
                                                  "02 03 ", "02 04 ", "03 01 ", "04 01 "}));
  expect_ok_box(run.screen());
}

// --- long tables ---------------------------------------------------------------------------------

// Vertex 3 tests x1: 0 → 5, 1 → 4; vertex 4 tests x2: 0 → 5, 1 → 3, a loop closed through both
// branches 1, which every walk from a state before vertex 3 follows until its path holds 98
// levels. With operators 6 and 7 also leading to 3 the table passes 250 rows.
std::string looping_scheme(bool with_more_operators) {
  std::string keys = "<Enter>1 0 2<Enter>2 0 3<Enter>3 5 4<Enter>4 5 3<Enter>5 0 1<Enter>";
  if (with_more_operators) keys += "6 0 3<Enter>7 0 3<Enter>";
  return std::string(kTitle) + keys + "@<Enter>" + choose(1, 2) +
         "1 3 1<Enter>2 4 2<Enter>@<Enter>" + choose(2, 4) + "<F2>";
}

// The rows of the walk from a state s through vertices 3 and 4 (hand-worked): x1 = 0 to
// vertex 5 (state 3); x1 = 1, x2 = 0 to vertex 5; then, turn by turn, back to the state itself
// with x1 = 0, x2 = 1 and x1 = 1, x2 = 0 alternately; count rows in all.
std::vector<std::string> walk_rows(const std::string& s, int count) {
  std::vector<std::string> rows = {s + " 03 0 . ", s + " 03 1 0 "};
  for (int k = 3; k <= count; ++k) rows.push_back(s + " " + s + (k % 2 == 1 ? " 0 1 " : " 1 0 "));
  rows.resize(static_cast<std::size_t>(count));
  return rows;
}

TEST(TabsyntListings, AWalkStoppedAtNinetyEightLevelsIsReportedAndItsRowsKept) {
  TabsyntRun run(looping_scheme(false) + "<Enter>" + choose(4, 9) + "e");
  run.run();
  // The first key wait after the table's choice is the "OK" box.
  const platform::Screen& ok =
      *std::find_if(run.waits().begin(), run.waits().end(),
                    [](const platform::Screen& w) { return w.text(40, 16, 2) == "OK"; });
  EXPECT_EQ(ok.line(21), framed("Ош. 10:путь из состояния 2 длиннее 98 вершин, поиск прерван ", 5))
      << ok.dump();
  expect_ok_box(ok);
  // LT pauses after 18 rows: the header has scrolled to row 3 … row 22 holds table row 18.
  const platform::Screen& pause = run.screen();
  EXPECT_EQ(pause.text(2, 3, 53), "Структурная Таблица Переходов  === Автомат : МУРА ===");
  EXPECT_EQ(pause.text(2, 4, 10), "ИС СП 1 2 ");
  EXPECT_EQ(pause.text(2, 5, 10), "01 02 . . ");
  EXPECT_EQ(pause.text(2, 22, 10), walk_rows("02", 17)[16]);
  EXPECT_EQ(pause.cursor_row, 23);
}

TEST(TabsyntListings, TwoHundredFiftyRowsOnThePrinterWithNewSheets) {
  TabsyntRun run(looping_scheme(true) + "<Enter>" + choose(4, 9) + "p" +
                 "<Space><Space><Space><Space><Space>");
  run.run();
  const platform::Screen& ok =
      *std::find_if(run.waits().begin(), run.waits().end(),
                    [](const platform::Screen& w) { return w.text(40, 16, 2) == "OK"; });
  EXPECT_EQ(ok.line(22), framed("Ош. 03:количество переходов больше допустимого(250)", 5))
      << ok.dump();
  // The line counter starts at 3: new sheets after table rows 47, 97, 147, 197 and 247.
  int sheets = 0;
  for (const platform::Screen& w : run.waits())
    if (w.text(17, 11, 8) == "Вставьте") ++sheets;
  EXPECT_EQ(sheets, 5);
  std::vector<std::string> lines = {"Структурная Таблица Переходов  === Автомат : МУРА ===", "",
                                    "ИС СП 1 2 ", "01 02 . . "};
  for (const std::string& r : walk_rows("02", 99)) lines.push_back(r);
  lines.push_back("03 01 . . ");
  for (const std::string& r : walk_rows("04", 99)) lines.push_back(r);
  for (const std::string& r : walk_rows("05", 50)) lines.push_back(r);
  for (const char* r :
       {"", "Вектор разметки  ГМП ", "", "01 01 ", "02 02 ", "05 03 ", "06 04 ", "07 05 "})
    lines.push_back(r);
  EXPECT_EQ(run.machine.printed(), printed_lines(lines));
  expect_ok_box(run.screen());
}

// --- a printer that fails -----------------------------------------------------------------------

TEST(TabsyntListings, AFailedPrinterWriteIsReportedAndTheDataStay) {
  TabsyntRun run(kListTable + "p<Enter>" + choose(9, 9) + "e");
  std::filesystem::create_directory(run.machine.directory.path() / "lpt1.prn");
  run.run();
  EXPECT_FALSE(run.result.exit_code.has_value());
  // The message at (5, 23) until Enter, then the menu; LT on the screen still has the table.
  const platform::Screen* message = nullptr;
  for (const platform::Screen& w : run.waits())
    if (w.text(5, 23, 11) == "Ош. печати ") message = &w;
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(5, 23, 70),
            "Ош. печати 21:принтер не принял данные, вывод прерван. Нажмите \"ВВОД\" ");
  EXPECT_EQ(message->text(38, 16, 6), "      ");
  expect_rows(run.wait_from_end(1), 3, kMooreTableLines);
}

// --- line formats --------------------------------------------------------------------------------

TEST(TabsyntListingLines, TwoDigitFieldsAndRows) {
  EXPECT_EQ(two_digit(5), "05");
  EXPECT_EQ(two_digit(0), "00");
  EXPECT_EQ(two_digit(10), "10");
  EXPECT_EQ(two_digit(99), "99");
  EXPECT_EQ(triple_line({0, 3, 0, 4}), "03 00,04 ");
  EXPECT_EQ(triple_line({0, 12, 5, 14}), "12 05,14 ");
  EXPECT_EQ(pair_line({0, 1, 12}), "01 12 ");
}

TEST(TabsyntListingLines, TenConditionsStayUnderTheirNumbers) {
  EXPECT_EQ(table_columns_line(10), utf8_to_cp866("ИС СП 1 2 3 4 5 6 7 8 9 10 "));
  TableRow row{};
  row.fill(-1);
  row[1] = 12;
  row[2] = 3;
  row[3] = 1;
  row[4] = 0;
  row[12] = 1;
  const std::string line = table_row_line(row, 10);
  EXPECT_EQ(line, "12 03 1 0 . . . . . . . 1  ");
  // The value of condition 10 stands under the 1 of "10".
  EXPECT_EQ(line.find("1  "), utf8_to_cp866("ИС СП 1 2 3 4 5 6 7 8 9 ").size());
  row[12] = -1;
  EXPECT_EQ(table_row_line(row, 11), "12 03 1 0 . . . . . . . .  .  ");
}

TEST(TabsyntListingLines, CodesAndQuality) {
  EXPECT_EQ(code_line(3, 2, 2), "a3= 10");
  EXPECT_EQ(code_line(12, 5, 4), "a12= 0101");
  EXPECT_EQ(code_line(1, 0, 0), "a1= ");
  EXPECT_EQ(quality_line(1.4), "k =  1.4000000");
  EXPECT_EQ(quality_line(2.0 / 3.0), "k =  0.6666667");
  EXPECT_EQ(quality_line(12.5), "k = 12.5000000");
}

TEST(TabsyntListingLines, HeaderOfEachKind) {
  EXPECT_EQ(table_header_line(AutomatonKind::mealy),
            utf8_to_cp866("Структурная Таблица Переходов  === Автомат : МИЛИ ==="));
  EXPECT_EQ(table_header_line(AutomatonKind::none),
            utf8_to_cp866("Структурная Таблица Переходов  === Автомат :      ==="));
}

}  // namespace
}  // namespace tabsynt
