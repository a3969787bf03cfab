// skival FILE run as a teacher runs it: the report byte for byte as the printer got it when the
// same variant was typed through the screens, the METIS export read by gpmetis, every refusal.
#include "skival/batch/batch.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "commandline/tests/batch_run.hpp"
#include "pictures/tests/picture_checks.hpp"
#include "skival/core/cut.hpp"
#include "skival/core/pictures.hpp"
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

// A file is read only as far as a variant reaches: a line of gigabytes ends it, and the rows
// behind it are not read.
TEST(SkivalBatch, AFileIsReadOnlyAsFarAsAVariantReaches) {
  const platform::ScratchDirectory folder;
  const std::string text = kSixVertices.file_text();
  const std::size_t rows = text.find("1 2 1");
  folder.write_huge("six.txt", text.substr(0, rows) + "0 ", platform::kHugeFileSize,
                    "\n" + text.substr(rows));
  const std::string path = (folder.path() / "six.txt").string();
  const BatchRun run = skival({path});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "skival: " + path + ": ввод матрицы D не закончен символом \"@\"\n");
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
      // A file that ends early names the first input it lacks.
      {"", " ввод параметров не закончен: нет количества вершин"},
      {"6\n", " ввод параметров не закончен: нет строки запрещенных вершин"},
      {"6\n\n", " ввод параметров не закончен: нет формата разреза"},
      {"6\n\n( 2 , 2 , 2 )\n", " ввод матрицы D не закончен символом \"@\""},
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
  commandline::testing::expect_sound_help(
      kProgram, {"--metis", "--partition", "--best", "--dot", "--svg", "--cp866"});
  commandline::testing::expect_write_errors(kProgram, {{"--help"}, {"--version"}});
  const StudentFile file("variant.txt", kSixVertices.file_text());
  EXPECT_EQ(skival({"--metis", "--partition", file.path}).err,
            "skival: --metis and --partition cannot be given together\n");
  EXPECT_EQ(skival({"--best", "--dot", file.path}).err,
            "skival: --best and --dot cannot be given together\n");
  EXPECT_EQ(skival({"--dot", "--svg", file.path}).err,
            "skival: --dot and --svg cannot be given together\n");
}

// The report as it is, then the greedy cut's weight and the least one: 5 and 5 for the course's
// six vertices in (2, 2, 2); with 1 and 3 kept apart in (3, 3), 7 against 5.
TEST(SkivalBatch, BestFollowsTheReport) {
  const StudentFile six("variant.txt", kSixVertices.file_text());
  commandline::testing::expect_option_appends(
      kProgram, {six.path}, "--best",
      "Вес ребер между кусками (метод): 5\n"
      "Наименьший вес при тех же размерах кусков: 5 (точный перебор)\n");
  const std::string rows = kSixVertices.file_text().substr(kSixVertices.file_text().find("1 2 1"));
  const StudentFile apart("apart.txt", "6\n1 3\n( 3 , 3 )\n" + rows);
  const BatchRun missed = skival({"--best", apart.path});
  EXPECT_EQ(missed.status, 0) << missed.err;
  EXPECT_TRUE(
      missed.out.ends_with("Вес ребер между кусками (метод): 7\n"
                           "Наименьший вес при тех же размерах кусков: 5 (точный перебор)\n"))
      << missed.out;
}

// A cut that could not make its pieces (format (0, 4): the seed alone, then three vertices for a
// piece of four): no weight of the method, the least weight 0 (all four in the second piece),
// the program's message on standard error and status 1 as without --best.
TEST(SkivalBatch, BestAfterAFailedCut) {
  const StudentFile file("variant.txt", "4\n\n( 0 , 4 )\n1 2 1 3 2\n2 1 1 4 1\n3 1 2\n4 2 1\n@\n");
  const BatchRun run = skival({"--best", file.path});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(
      run.out.ends_with("Кусок 2: \n"
                        "Вес ребер между кусками (метод): разрезание не получено\n"
                        "Наименьший вес при тех же размерах кусков: 0 (точный перебор)\n"))
      << run.out;
  EXPECT_EQ(run.err, "skival: " + file.path + ": Не Верно Много Уважаемый !!!\n");
}

// Above 16 vertices METIS's partition stands beside the cut, said to be a reference.
TEST(SkivalBatch, BestOfALargeGraphIsMetisAsAReference) {
  std::string text = "18\n\n( 9 , 9 )\n";
  for (int v = 1; v <= 18; ++v) {
    const int next = v % 9 == 0 ? v - 8 : v + 1;
    const int previous = v % 9 == 1 ? v + 8 : v - 1;
    text += std::to_string(v) + " " + std::to_string(std::min(next, previous)) + " 2 " +
            std::to_string(std::max(next, previous)) + " 2\n";
  }
  text += "@\n";
  const StudentFile file("rings.txt", text);
  const BatchRun run = skival({"--best", file.path});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.ends_with(
      "Вес ребер между кусками (метод): 0\n"
      "Вес разбиения METIS с теми же размерами кусков: 0 (для сравнения, не оптимум; запрещенные "
      "вершины METIS не учитывает)\n"))
      << run.out;
}

// The picture of the course's example: the core's DOT, read back with D's edges and the cut's
// pieces, and its SVG.
TEST(SkivalBatch, PictureOfTheExample) {
  const std::filesystem::path example = std::filesystem::path(LAB_EXAMPLES) / "skival-six.txt";
  const CutState s = testing::cut(testing::six_vertices({2, 2, 2}));
  const BatchRun dot = skival({"--dot", example.string()});
  EXPECT_EQ(dot.status, 0);
  EXPECT_EQ(dot.out, cut_dot(s));
  const pictures::ReadGraph g = pictures::testing::check_picture(dot.out);
  EXPECT_EQ(g.clusters.at("cluster_piece1"), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(g.edges.size(), 7u);
  const BatchRun svg = skival({"--svg", example.string()});
  EXPECT_EQ(svg.status, 0);
  EXPECT_EQ(pictures::testing::svg_fault(svg.out), "");
  // A message the screens go on past comes with the picture, and says so in the exit status.
  const StudentFile noted("variant.txt",
                          Variant{"6", "1 2 3", "( 3 , 3 )", kSixVertices.rows}.file_text());
  const BatchRun with_note = skival({"--dot", noted.path});
  EXPECT_EQ(with_note.status, 1);
  EXPECT_EQ(with_note.err, "skival: " + noted.path +
                               ":3: Ош. 04:Количество Запрещенных Вершин  больше Количества  "
                               "Кусков  \n");
  EXPECT_EQ(pictures::testing::check_picture(with_note.out).nodes.size(), 6u);
}

}  // namespace
}  // namespace skival
