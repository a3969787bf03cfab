// tabsynt --moore / --mealy FILE run as a teacher runs it: the listings byte for byte as the
// printer got them when the same scheme was typed through the screens, the KISS2 table, and
// every refusal.
#include "tabsynt/batch/batch.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "commandline/tests/batch_run.hpp"
#include "pictures/tests/picture_checks.hpp"
#include "platform/headless.hpp"
#include "tabsynt/core/pictures.hpp"
#include "tabsynt/core/state_encoding.hpp"
#include "tabsynt/core/transition_table.hpp"
#include "tabsynt/screens/tests/screen_test_support.hpp"
#include "tabsynt/tests/core_test_support.hpp"

namespace tabsynt {
namespace {

using commandline::testing::BatchRun;
using commandline::testing::printer_bytes;
using commandline::testing::StudentFile;
using commandline::testing::utf8_of_printout;
using platform::file_bytes;

const std::filesystem::path kProgram = BATCH_PROGRAM;
const std::filesystem::path kScreens = E2E_SCREENS;

// The road's scheme as it was typed: 1 → 2 → 3; vertex 3 tests x1: 0 → 4, 1 → 5; 4 and 5 end.
constexpr std::string_view kExample = "1 0 2\n2 0 3\n3 4 5\n4 0 1\n5 0 1\n@\n1 3 1\n@\n";

BatchRun tabsynt(const std::vector<std::string>& arguments) {
  return commandline::testing::run_program(kProgram, arguments);
}

const std::vector<std::string> kExampleArrays = {"Массив М (ГМП) ",
                                                 "01 00,02 ",
                                                 "02 00,03 ",
                                                 "03 04,05 ",
                                                 "04 00,01 ",
                                                 "05 00,01 ",
                                                 "Массив U (условные  вершины) ГМП ",
                                                 "01 03,01 "};

// LM and LU, then LT and LK as the road printed them.
TEST(TabsyntBatch, MooreListingsAreThePrintoutOfTheSameScheme) {
  const std::string road_printout = file_bytes(kScreens / "lpt1.prn");
  ASSERT_FALSE(road_printout.empty());
  const StudentFile file("scheme.txt", kExample);
  const BatchRun cp866 = tabsynt({"--moore", file.path, "--cp866"});
  EXPECT_EQ(cp866.status, 0);
  EXPECT_EQ(cp866.out, printer_bytes(kExampleArrays) + road_printout);
  EXPECT_EQ(cp866.err, "");
  EXPECT_TRUE(cp866.left_in_folder.empty());
  const BatchRun utf8 = tabsynt({file.path, "--moore"});
  EXPECT_EQ(utf8.out, utf8_of_printout(printer_bytes(kExampleArrays) + road_printout));
  // The scheme through a pipe on standard input.
  const BatchRun piped =
      commandline::testing::run_program(kProgram, {"--moore", "--cp866", "-"}, {}, kExample);
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, cp866.out);
}

// Marks (1, 1), (3, 2), (4, 1), (5, 1); rows (1, 2, -), (2, 1, 0), (2, 1, 1); two states, one
// bit each, k = (1 + 1) / 3.
TEST(TabsyntBatch, MealyListings) {
  const StudentFile file("scheme.txt",
                         std::string(kExample) + "lines after the second @ are not read\n");
  std::vector<std::string> want = kExampleArrays;
  for (const char* line :
       {"Структурная Таблица Переходов  === Автомат : МИЛИ ===", "", "ИС СП 1 ", "01 02 . ",
        "02 01 0 ", "02 01 1 ", "", "Вектор разметки  ГМП ", "", "01 01 ", "03 02 ", "04 01 ",
        "05 01 ", "Результаты  Кодирования ", "a1= 0", "a2= 1", "", "k =  0.6666667"})
    want.emplace_back(line);
  const BatchRun run = tabsynt({"--mealy", file.path, "--cp866"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, printer_bytes(want));
}

TEST(TabsyntBatch, Kiss2OfBothKinds) {
  const StudentFile file("scheme.txt", kExample);
  const BatchRun moore = tabsynt({"--moore", "--kiss2", file.path});
  EXPECT_EQ(moore.status, 0);
  EXPECT_EQ(moore.out,
            ".i 1\n.o 4\n.s 4\n.p 5\n.r a1\n"
            "- a1 a2 0100\n0 a2 a3 0010\n1 a2 a4 0001\n- a3 a1 1000\n- a4 a1 1000\n.e\n");
  const BatchRun mealy = tabsynt({"--kiss2", "--mealy", file.path});
  EXPECT_EQ(mealy.out, ".i 1\n.o 2\n.s 2\n.p 3\n.r a1\n- a1 a2 01\n0 a2 a1 10\n1 a2 a1 10\n.e\n");
}

// A file the input modes or the table refuse: the message with the file and the line.
// A file is read only as far as the largest input reaches: a line of gigabytes ends it, and the
// input behind it is not read.
TEST(TabsyntBatch, AFileIsReadOnlyAsFarAsAnInputReaches) {
  const platform::ScratchDirectory folder;
  const std::string_view rest = kExample.substr(kExample.find('\n'));
  folder.write_huge("scheme.txt", "1 0 2\n0 ", platform::kHugeFileSize, rest);
  const std::string path = (folder.path() / "scheme.txt").string();
  const BatchRun run = tabsynt({"--moore", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "tabsynt: " + path + ": ввод не закончен символом \"@\"\n");
}

TEST(TabsyntBatch, RefusedSchemesGiveTheProgramsMessage) {
  const std::vector<commandline::testing::RefusalCase> cases = {
      {"1 0 2\n100 0 1\n@\n", "2: Ош. 01 :количество вершин больше 99"},
      {"1 0 2\n2 0 1\n@\n1 2 1\n123 1 1\n@\n", "5: Ош. 02:количество условных вершин больше 99"},
      // Row 2 names vertex 7 of 3; it was typed on line 2 and retyped on line 4.
      {"1 0 2\n2 0 9\n3 0 1\n2 0 7\n3 0 1\n@\n@\n",
       "4: Ош. 04:в строке 2 есть число превыщающее максимальное число вершин 3"},
      {"1 0 2\n2 0 3\n", " ввод не закончен символом \"@\""},
      {"1 0 1\n@\n", " ввод не закончен символом \"@\""},
      {"1 0 2\nq\n@\n", "2: строка с буквой Q завершает программу"},
      {"1 0 2\n2 0 3\n3 4 5\n4 0 1\n5 0 1\n@\n@\n",
       " Ош. 07:условная вершина 3 не описана в массиве УВ "},
  };
  commandline::testing::expect_refusals(kProgram, {"--moore"}, "scheme.txt", cases);
}

// Vertices 2 and 3 test x1 and x2 and lead to each other on 1: the walk from state 1 stops at
// 98 levels. The screen shows the message beside the "OK" box; the batch run writes it on
// standard error and the listings go on.
TEST(TabsyntBatch, AStoppedWalkIsNotedOnStandardError) {
  const StudentFile file("scheme.txt", "1 0 2\n2 4 3\n3 4 2\n4 0 1\n@\n1 2 1\n2 3 2\n@\n");
  const BatchRun run = tabsynt({"--moore", file.path});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "tabsynt: " + file.path +
                         ": Ош. 10:путь из состояния 1 длиннее 98 вершин, поиск прерван \n");
  EXPECT_NE(run.out.find("Результаты  Кодирования \n"), std::string::npos);
}

// A matrix typed at MP, encoded at RK, then LMP and LK on the printer, through the screens.
std::string matrix_printout_through_the_screens(const std::vector<std::string>& rows) {
  using testing::choose;
  std::string keys = std::string(testing::kTitle) + choose(1, 3);
  for (const std::string& row : rows) keys += row + "<Enter>";
  keys += "@<Enter>" + choose(3, 5) + "<Enter>" + choose(5, 8) + "p<Enter>" + choose(8, 10) +
          "p<Enter>";
  testing::TabsyntRun run(keys);
  run.run();
  return run.machine.printed();
}

// Rows (2, 5), (2, 3), (2, 3), (1, 1) normalise to the pairs (2, 3), (2, 5); the road's matrix.
TEST(TabsyntBatch, MatrixListingsAreThePrintoutOfTheSameMatrix) {
  const std::vector<std::vector<std::string>> matrices = {
      {"1 2 5", "2 2 3", "3 2 3", "4 1 1"},
      {"1 1 2", "2 2 3", "3 2 4", "4 3 1", "5 4 1"},
  };
  for (const std::vector<std::string>& rows : matrices) {
    const std::string printout = matrix_printout_through_the_screens(rows);
    ASSERT_NE(printout.find(platform::utf8_to_cp866("Результаты  Кодирования")), std::string::npos)
        << rows.front();
    std::string content;
    for (const std::string& row : rows) content += row + "\n";
    const StudentFile file("matrix.txt", content + "@\n");
    const BatchRun run = tabsynt({"--matrix", file.path, "--cp866"});
    EXPECT_EQ(run.status, 0) << rows.front();
    EXPECT_EQ(run.out, printout) << rows.front();
  }
  commandline::testing::expect_refusals(
      kProgram, {"--matrix"}, "matrix.txt",
      {{"1 1 2\n251 1 2\n@\n", "2: Ош. 03:количество переходов больше допустимого(250)"},
       {"@\n", " Ош. 05:матрица переходов пуста "}});
}

// A file line is read as far as a typed line goes, 255 characters: an "@" or a Q at the 75th
// ends the input or is refused as on the screens.
TEST(TabsyntBatch, ALongLineIsTakenAsTheScreensTakeIt) {
  const std::string padded = "2 2 3" + std::string(69, ' ');
  const StudentFile file("matrix.txt", "1 1 2\n" + padded + "@\n");
  const BatchRun run = tabsynt({"--matrix", file.path});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find("Результаты")), " Матрица  Переходов  ГМП \n\n01 02 \n");
  commandline::testing::expect_refusals(
      kProgram, {"--matrix"}, "matrix.txt",
      {{"1 1 2\n" + padded + "Q\n", "2: строка с буквой Q завершает программу"}});
}

TEST(TabsyntBatch, WrongCommandLines) {
  const StudentFile file("scheme.txt", kExample);
  commandline::testing::expect_usage_errors(
      kProgram,
      {
          {{file.path}, "tabsynt: give --moore, --mealy or --matrix\n"},
          {{"--mealy", "--moore", file.path},
           "tabsynt: --moore and --mealy cannot be given together\n"},
          {{"--matrix", "--mealy", "--moore", "-"},
           "tabsynt: --moore, --mealy and --matrix cannot be given together\n"},
          {{"--moore", file.folder.path().string()},
           "tabsynt: cannot read " + file.folder.path().string() + ": Is a directory\n"},
          {{"--moore"}, "tabsynt: give one file\n"},
          {{"--matrix", "--kiss2", file.path}, "tabsynt: --kiss2 goes with --moore or --mealy\n"},
          {{"--moore", file.path, file.path}, "tabsynt: give one file\n"},
          {{"--moore", "missing.txt"},
           "tabsynt: cannot read missing.txt: No such file or directory\n"},
          {{"--moore", "--kiss"}, "tabsynt: unknown option --kiss (see --help)\n"},
          {{"--moore", "--dot", "--svg", file.path},
           "tabsynt: --dot and --svg cannot be given together\n"},
          {{"--moore", "--dot", "--best", file.path},
           "tabsynt: --best and --dot cannot be given together\n"},
          {{"--moore", "--kiss2", "--svg", file.path},
           "tabsynt: --kiss2 and --svg cannot be given together\n"},
          {{"--matrix", "--scheme", "--dot", file.path},
           "tabsynt: --scheme goes with --moore or --mealy\n"},
          {{"--moore", "--scheme", file.path}, "tabsynt: --scheme goes with --dot or --svg\n"},
      });
  commandline::testing::expect_sound_help(
      kProgram, {"--moore", "--mealy", "--matrix", "--kiss2", "--best", "--scheme", "--dot",
                 "--svg", "--cp866", "-h, --help"});
  commandline::testing::expect_write_errors(kProgram, {{"--help"}, {"--version"}});
}

// --best: the listings as they are, then the least k of the same code width (Moore: 6 / 5
// against the encoding's 7 / 5).
TEST(TabsyntBatch, BestFollowsTheListings) {
  const StudentFile file("scheme.txt", kExample);
  commandline::testing::expect_option_appends(
      kProgram, {"--moore", file.path}, "--best",
      "Наименьший k при той же ширине кода: 1.2000000 (точный перебор)\n");
  const BatchRun cp866 = tabsynt({"--mealy", "--best", "--cp866", file.path});
  EXPECT_TRUE(cp866.out.ends_with(printer_bytes(
      {"k =  0.6666667", "Наименьший k при той же ширине кода: 0.6666667 (точный перебор)"})));
}

// The pictures of the course's example: the same DOT as the core writes, read back with the
// table's rows and the scheme's successors, and an SVG that is well formed and the dot command's.
TEST(TabsyntBatch, PicturesOfTheExample) {
  const std::filesystem::path example = std::filesystem::path(LAB_EXAMPLES) / "tabsynt-scheme.txt";
  const SynthState s = testing::built(AutomatonKind::moore);
  const BatchRun dot = tabsynt({"--moore", "--dot", example.string()});
  EXPECT_EQ(dot.status, 0);
  EXPECT_EQ(dot.out, automaton_dot(s, true));
  pictures::testing::check_picture(dot.out);
  const BatchRun svg = tabsynt({"--svg", "--moore", "--cp866", example.string()});
  EXPECT_EQ(svg.status, 0);
  EXPECT_EQ(pictures::testing::svg_fault(svg.out), "");
  EXPECT_EQ(pictures::testing::without_comments(svg.out),
            pictures::testing::without_comments(pictures::testing::dot_command_svg(dot.out)));
  const BatchRun scheme = tabsynt({"--mealy", "--scheme", "--dot", example.string()});
  EXPECT_EQ(scheme.out, scheme_dot(testing::example_scheme()));
  const BatchRun matrix =
      tabsynt({"--matrix", "--dot", StudentFile("m.txt", "1 1 3\n2 3 2\n3 2 1\n@\n").path});
  EXPECT_EQ(pictures::testing::edge_list(pictures::testing::check_picture(matrix.out)),
            (pictures::testing::EdgeList{{"a1", "a3"}, {"a3", "a2"}, {"a2", "a1"}}));
}

}  // namespace
}  // namespace tabsynt
