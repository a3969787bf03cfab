// Entry Print: the report on the printer, its new-sheet pauses and a printer that fails.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "platform/cp866.hpp"
#include "skival/screens/tests/screen_test_support.hpp"
#include "skival/tests/graphs.hpp"

namespace skival {
namespace {

using testing::kSixVertexReport;
using testing::Script;
using testing::SkivalRun;
using testing::text_from;

// Edges 1-2 (1), 1-3 (1), 2-3 (2), 3-4 (1), 4-5 (2), 4-6 (1), 5-6 (1).
const std::vector<std::string> kSixVertexRows = {"1 2 1 3 1",     "2 1 1 3 2", "3 1 1 2 2 4 1",
                                                 "4 3 1 5 2 6 1", "5 4 2 6 1", "6 4 1 5 1"};

std::string cp866_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += platform::utf8_to_cp866(line) + "\r\n";
  return bytes;
}

long line_count(const std::string& printed) {
  return std::count(printed.begin(), printed.end(), '\n');
}

bool asks_for_new_sheet(const platform::Screen& s) {
  return s.text(17, 11, 44) == "Вставьте Новый Лист бумаги и нажмите \"ВВОД\" ";
}

// The six-vertex graph cut and printed.
Script six_vertex_print() {
  return Script()
      .parameters("6", "", "( 2 , 2 , 2 )")
      .matrix(kSixVertexRows)
      .choose(kRun)
      .keys("<Enter>")
      .choose(kPrint)
      .keys("<Enter>");
}

TEST(SkivalPrinting, PrintsTheSixVertexReportByteForByte) {
  SkivalRun run(six_vertex_print());
  run.run();
  const std::vector<platform::Screen>& waits = run.waits();
  EXPECT_EQ(text_from(waits[waits.size() - 2], 3, 3),
            "Приготовьте  ПРИНТЕР и нажмите клавишу  \"ВВОД\"");
  EXPECT_EQ(run.machine.printed(), cp866_lines(kSixVertexReport));
  EXPECT_FALSE(std::any_of(waits.begin(), waits.end(), asks_for_new_sheet));
  EXPECT_EQ(text_from(run.screen(), 2, 3), "");
  EXPECT_EQ(run.screen().text(25, 25, 34), "    ГЛАВНОЕ МЕНЮ  Quit->выход     ");
}

// New parameters or a new matrix after a run: the pieces of that run are gone, and the report
// says that the graph has not been cut instead of listing them.
TEST(SkivalPrinting, AfterNewParametersOrANewMatrixThePrintoutSaysThereIsNoCut) {
  const Script cut = Script()
                         .parameters("6", "", "( 2 , 2 , 2 )")
                         .matrix(kSixVertexRows)
                         .choose(kRun)
                         .keys("<Enter>");
  const struct {
    Script script;
    std::string_view format;
  } cases[] = {
      {Script(cut).parameters("6", "", "( 3 , 3 )"), "1,3 2,3 "},
      {Script(cut).matrix(kSixVertexRows), "1,2 2,2 3,2 "},
  };
  for (const auto& c : cases) {
    SkivalRun run(Script(c.script).choose(kPrint).keys("<Enter>"));
    run.run();
    const std::string printed = platform::cp866_to_utf8(run.machine.printed());
    EXPECT_NE(printed.find(std::string("Разреза **   :   ") + std::string(c.format) + "\r\n"),
              std::string::npos)
        << printed;
    EXPECT_EQ(printed.find("Кусок"), std::string::npos) << printed;
    // The characteristics of the forgotten run are 0 again.
    EXPECT_TRUE(
        printed.ends_with("           0          0\r\n\r\n\r\n"
                          "Граф не разрезан: выберите Run\r\n"))
        << printed;
  }
}

// 60 vertices: the counter is 6 before the matrix and reaches 56 after row 50; after the 60 rows
// (66), the empty line (67), the results header (68) and the characteristics header with its
// empty line (69), vertex 43 brings it to 112.
TEST(SkivalPrinting, SixtyVerticesPauseForNewSheetsAt56And112) {
  const Script typed =
      Script().parameters("60", "", "( 60 )").matrix({"60 1 1"}).choose(kPrint).keys("<Enter>");
  SkivalRun first(typed);
  const platform::Screen s = first.run().screen();
  ASSERT_TRUE(asks_for_new_sheet(s));
  EXPECT_EQ(s.attribute(17, 11), 0x4F);
  // Five lines of parameters, the matrix header and rows 1 … 50.
  EXPECT_EQ(line_count(first.machine.printed()), 56);

  SkivalRun second(Script(typed).keys("x"));
  ASSERT_TRUE(asks_for_new_sheet(second.run().screen()));
  const std::string printed = second.machine.printed();
  EXPECT_EQ(line_count(printed), 113);
  EXPECT_TRUE(printed.ends_with("           0          0\r\n"));

  // Any key goes on, cursor keys too: only a typed Q ends the program.
  SkivalRun all(Script(typed).keys("<PgDn><AltF10>"));
  all.run();
  EXPECT_EQ(std::count_if(all.waits().begin(), all.waits().end(), asks_for_new_sheet), 2);
  // 66 lines up to the matrix, 4 of the results header, 60 characteristics, 2 empty, 1 piece.
  EXPECT_EQ(line_count(all.machine.printed()), 133);
  EXPECT_FALSE(all.result.exit_code.has_value());
}

TEST(SkivalPrinting, QAtTheNewSheetPauseEndsTheProgram) {
  SkivalRun run(
      Script().parameters("60", "", "( 60 )").matrix({"60 1 1"}).choose(kPrint).keys("<Enter>q"));
  run.run();
  ASSERT_TRUE(run.result.exit_code.has_value());
  EXPECT_EQ(*run.result.exit_code, 0);
  EXPECT_FALSE(asks_for_new_sheet(run.screen()));
}

TEST(SkivalPrinting, AFailedWriteShowsTheErrorAndKeepsEverything) {
  SkivalRun run(Script()
                    .parameters("4", "3 2", "( 2 , 2 )")
                    .choose(kPrint)
                    .keys("<Enter>")
                    .keys("<Enter>")  // after the message
                    .choose(kListT));
  std::filesystem::create_directory(run.machine.directory.path() / "lpt1.prn");
  run.run();
  const std::vector<platform::Screen>& waits = run.waits();
  const auto message = std::find_if(waits.begin(), waits.end(), [](const platform::Screen& s) {
    return text_from(s, 5, 23).starts_with("Ош. печати 21:");
  });
  ASSERT_NE(message, waits.end());
  EXPECT_FALSE(run.result.exit_code.has_value());
  const platform::Screen s = run.screen();
  EXPECT_EQ(s.text(2, 5, 31), " ** Запрещ. верш. **   :    3 2");
}

// The printer file opens but takes none of the report (a full disk; here a file-size limit whose
// signal is ignored): the error is shown, not taken for a printout that went through.
TEST(SkivalPrinting, AReportTheFileDoesNotTakeShowsTheError) {
  SkivalRun run(six_vertex_print().keys("<Enter>"));  // the last after the message
  {
    const platform::FileSizeLimit full(0);
    run.run();
  }
  const std::vector<platform::Screen>& waits = run.waits();
  EXPECT_TRUE(std::any_of(waits.begin(), waits.end(), [](const platform::Screen& s) {
    return text_from(s, 5, 23).starts_with("Ош. печати 27:");
  }));
  EXPECT_EQ(run.machine.printed(), "");
}

}  // namespace
}  // namespace skival
