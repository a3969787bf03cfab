// skival FILE run as a teacher runs it: the report byte for byte as the printer got it when the
// same variant was typed through the screens, the METIS export read by gpmetis, every refusal.
#include "skival/batch/batch.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "commandline/tests/batch_run.hpp"
#include "skival/screens/tests/screen_test_support.hpp"
#include "skival/tests/graphs.hpp"

namespace skival {
namespace {

using commandline::testing::BatchRun;
using commandline::testing::printer_bytes;
using commandline::testing::StudentFile;
using commandline::testing::utf8_of_printout;
using platform::file_bytes;

const std::filesystem::path kProgram = BATCH_PROGRAM;

// A variant as the student types it: the three parameter lines and the rows of D.
struct Variant {
  std::string vertices, forbidden, format;
  std::vector<std::string> rows;

  std::string file_text() const {
    std::string text = vertices + "\n" + forbidden + "\n" + format + "\n";
    for (const std::string& row : rows) text += row + "\n";
    return text + "@\n";
  }
  // What the printer got when the variant was typed, run and printed through the screens;
  // after_matrix are the keys the screens want after "@" (Enter after a message).
  std::string printout_through_the_screens(std::string_view after_matrix = "") const {
    testing::SkivalRun run(testing::Script()
                               .parameters(vertices, forbidden, format)
                               .matrix(rows)
                               .keys(after_matrix)
                               .choose(kRun)
                               .keys("<Enter>")
                               .choose(kPrint)
                               .keys("<Enter>"));
    run.run();
    return run.machine.printed();
  }
};

// Edges 1-2 (1), 1-3 (1), 2-3 (2), 3-4 (1), 4-5 (2), 4-6 (1), 5-6 (1).
const Variant kSixVertices = {
    "6",
    "",
    "( 2 , 2 , 2 )",
    {"1 2 1 3 1", "2 1 1 3 2", "3 1 1 2 2 4 1", "4 3 1 5 2 6 1", "5 4 2 6 1", "6 4 1 5 1"}};

BatchRun skival(const std::vector<std::string>& arguments) {
  return commandline::testing::run_program(kProgram, arguments);
}

TEST(SkivalBatch, ReportIsThePrintoutOfTheSameVariant) {
  const std::vector<Variant> variants = {
      kSixVertices,
      {"6", "4 1", "( 3 , 3 )", kSixVertices.rows},
      {"4", "", "( 1 , 3 )", testing::kFourVertexRows},
      {"4", "2", "( 2 , 2 )", testing::kFourVertexRows},
  };
  for (const Variant& v : variants) {
    const std::string printout = v.printout_through_the_screens();
    ASSERT_FALSE(printout.empty()) << v.file_text();
    const StudentFile file("variant.txt", v.file_text());
    const BatchRun cp866 = skival({file.path, "--cp866"});
    EXPECT_EQ(cp866.status, 0) << v.file_text();
    EXPECT_EQ(cp866.out, printout) << v.file_text();
    EXPECT_EQ(cp866.err, "");
    EXPECT_TRUE(cp866.left_in_folder.empty());
    EXPECT_EQ(skival({file.path}).out, utf8_of_printout(printout)) << v.file_text();
  }
  EXPECT_EQ(kSixVertices.printout_through_the_screens(), printer_bytes(testing::kSixVertexReport));
}

TEST(SkivalBatch, RefusedVariantsGiveTheProgramsMessage) {
  const std::string rows = kSixVertices.file_text().substr(kSixVertices.file_text().find("1 2 1"));
  const std::vector<commandline::testing::RefusalCase> cases = {
      {"100\n", "1: Ош. 01:Количество вершин больше 99"},
      {"2\n1 2 3\n( 1 , 1 )\n",
       "2: Ош. 02:Количество Запрещенных Вершин Больше Количества Вершин в "
       "Графе    "},
      {"6\n7\n( 2 , 2 , 2 )\n", "2: Не верно,введите снова"},
      {"6\n\n( 2 , 2 , 3 )\n", "3: Не верно,введите снова"},
      {"6\n\n( 2 , 2 , 2 )\n" + rows.substr(0, rows.size() - 2),
       " ввод матрицы D не закончен символом \"@\""},
      {"6\n\n( 2 , 2 , 2 )\nq\n", "4: строка с буквой Q завершает программу"},
      {"", " ввод матрицы D не закончен символом \"@\""},
  };
  commandline::testing::expect_refusals(kProgram, {}, "variant.txt", cases);
}

// Where the screens show a message and go on, so does FILE: the output is what the printer got
// for the same lines typed through the screens, each message is on standard error with its line,
// and the exit status says that there were messages.
TEST(SkivalBatch, MessagesTheScreensGoOnPastComeWithTheOutput) {
  const std::string odd = "Ош. 03:Число элементов в строке Нечетное ";
  // An odd row, then all six rows typed right.
  std::vector<std::string> retyped = {"1 2 1 3"};
  retyped.insert(retyped.end(), kSixVertices.rows.begin(), kSixVertices.rows.end());
  const struct {
    Variant variant;
    std::vector<std::string> messages;
    std::string_view after_matrix;
  } cases[] = {
      {{"6", "", "( 2 , 2 , 2 )", retyped}, {"4: " + odd}, ""},
      {{"6", "1 2 3", "( 3 , 3 )", kSixVertices.rows},
       {"3: Ош. 04:Количество Запрещенных Вершин  больше Количества  Кусков  "},
       ""},
      {{"6", "", "( 2 , 2 , 2 )", {"1 2 1 3", "2 1 1"}},
       {"4: " + odd,
        "6: Ош. 05:Число введенных строк матрицы D не равно 6 (т.е кол-во вершин в графе)"},
       "<Enter>"},
  };
  for (const auto& c : cases) {
    const Variant& v = c.variant;
    const StudentFile file("variant.txt", v.file_text());
    const BatchRun run = skival({file.path, "--cp866"});
    EXPECT_EQ(run.status, 1) << v.file_text();
    EXPECT_EQ(run.out, v.printout_through_the_screens(c.after_matrix)) << v.file_text();
    // Messages stay UTF-8 with --cp866, which is the printout's encoding only.
    const std::string& err = run.err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), static_cast<long>(c.messages.size()))
        << err;
    std::size_t at = 0;
    for (const std::string& message : c.messages) {
      at = err.find("skival: " + file.path + ":" + message + "\n", at);
      EXPECT_NE(at, std::string::npos) << message << "\n" << err;
    }
  }
}

TEST(SkivalBatch, MetisGraphAndPartition) {
  const StudentFile file("variant.txt", kSixVertices.file_text());
  const BatchRun graph = skival({"--metis", file.path});
  EXPECT_EQ(graph.status, 0);
  EXPECT_EQ(graph.out, "6 7 001\n2 1 3 1\n1 1 3 2\n1 1 2 2 4 1\n3 1 5 2 6 1\n4 2 6 1\n4 1 5 1\n");
  // Pieces 3 2 | 4 5 | 1 6.
  const BatchRun partition = skival({"--partition", file.path});
  EXPECT_EQ(partition.status, 0);
  EXPECT_EQ(partition.out, "2\n0\n0\n1\n1\n2\n");
  const BatchRun both = skival({"--partition", "--metis", file.path});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err, "skival: --metis and --partition cannot be given together\n");
}

// gpmetis (Debian's metis) reads the export and cuts the same graph into three parts.
TEST(SkivalBatch, GpmetisAcceptsTheExport) {
  if (std::system("command -v gpmetis >/dev/null 2>&1") != 0) GTEST_SKIP() << "no gpmetis";
  const StudentFile file("variant.txt", kSixVertices.file_text());
  const std::filesystem::path graph = file.folder.path() / "six.graph";
  std::ofstream(graph, std::ios::binary) << skival({"--metis", file.path}).out;
  const std::filesystem::path log = file.folder.path() / "gpmetis.log";
  const std::string command = "gpmetis " + graph.string() + " 3 >" + log.string() + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << file_bytes(log);
  EXPECT_NE(file_bytes(log).find("Edgecut"), std::string::npos) << file_bytes(log);
  const std::string parts = file_bytes(file.folder.path() / "six.graph.part.3");
  EXPECT_EQ(std::count(parts.begin(), parts.end(), '\n'), 6) << parts;
}

TEST(SkivalBatch, WrongCommandLines) {
  EXPECT_EQ(skival({"--metis"}).err, "skival: give one file\n");
  EXPECT_EQ(skival({"--metis"}).status, 2);
  EXPECT_EQ(skival({"nothing.txt"}).err,
            "skival: cannot read nothing.txt: No such file or directory\n");
  EXPECT_EQ(skival({"-x"}).err, "skival: unknown option -x (see --help)\n");
  commandline::testing::expect_sound_help(kProgram, {"--metis", "--partition", "--cp866"});
}

}  // namespace
}  // namespace skival
