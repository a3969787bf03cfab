// partimop FILE run as a teacher runs it: LM and LR byte for byte as the printer got them when
// the same array was typed through the screens, the field codes as CSV, every refusal.
#include "partimop/batch/batch.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "commandline/tests/batch_run.hpp"
#include "partimop/core/pictures.hpp"
#include "partimop/screens/tests/screen_test_support.hpp"
#include "partimop/tests/partitioned.hpp"
#include "pictures/tests/picture_checks.hpp"

namespace partimop {
namespace {

using commandline::testing::BatchRun;
using commandline::testing::StudentFile;
using commandline::testing::utf8_of_printout;
using testing::choose;
using testing::kPastTitle;
using testing::typed;

const std::filesystem::path kProgram = BATCH_PROGRAM;

// Item M as typed: the form's key, the rows, "@".
struct TypedArray {
  std::string form;
  std::vector<std::string> rows;

  std::string file_text() const {
    std::string text = form + "\n";
    for (const std::string& row : rows) text += row + "\n";
    return text + "@\n";
  }
  // What the printer got after M, R, then LM and LR on the printer, all through the screens.
  std::string printout_through_the_screens() const {
    std::vector<std::string> lines = rows;
    lines.emplace_back("@");
    testing::PartimopRun run(std::string(kPastTitle) + "<Enter>" + form + typed(lines) +
                             choose(1, 3) + choose(3, 2) + "P" + choose(2, 4) + "P");
    run.run();
    return run.machine.printed();
  }
};

// The course's example: 18 micro-operations in the compatibility form.
const TypedArray kExample = {
    "Y",
    {"0 18", "2 1", "3 2", "5 4", "6 5", "8 7", "9 7 8", "10 5 6", "11 1", "12 3", "13 11 12",
     "14 10", "15 12", "16 12", "17 7 8 9", "18 12 13"}};

BatchRun partimop(const std::vector<std::string>& arguments) {
  return commandline::testing::run_program(kProgram, arguments);
}

TEST(PartimopBatch, ListingsAreThePrintoutOfTheSameArray) {
  const std::vector<TypedArray> arrays = {
      kExample,
      {"n", {"0 4", "2 1", "4 1 3"}},
      {"y", {"0 3", "2,1", "3 1 2"}},
  };
  for (const TypedArray& a : arrays) {
    const std::string printout = a.printout_through_the_screens();
    ASSERT_FALSE(printout.empty()) << a.file_text();
    const StudentFile file("array.txt", a.file_text());
    const BatchRun cp866 = partimop({"--cp866", file.path});
    EXPECT_EQ(cp866.status, 0) << a.file_text();
    EXPECT_EQ(cp866.out, printout) << a.file_text();
    EXPECT_EQ(cp866.err, "");
    EXPECT_TRUE(cp866.left_in_folder.empty());
    EXPECT_EQ(partimop({file.path}).out, utf8_of_printout(printout)) << a.file_text();
  }
}

// The example's fields: R1 = y1 y3 y4 y6 y7 y13-y16 (four bits), R2 = y2 y5 y8 y11 y12,
// R3 = y9 y10 y18, R4 = y17.
TEST(PartimopBatch, FieldCodesAsCsv) {
  const StudentFile file("array.txt", kExample.file_text());
  const BatchRun run = partimop({file.path, "--csv"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "field,member,code\n"
            "Y1,NOP,0000\nY1,y01,0001\nY1,y03,0010\nY1,y04,0011\nY1,y06,0100\nY1,y07,0101\n"
            "Y1,y13,0110\nY1,y14,0111\nY1,y15,1000\nY1,y16,1001\n"
            "Y2,NOP,000\nY2,y02,001\nY2,y05,010\nY2,y08,011\nY2,y11,100\nY2,y12,101\n"
            "Y3,NOP,00\nY3,y09,01\nY3,y10,10\nY3,y18,11\n"
            "Y4,NOP,0\nY4,y17,1\n");
}

TEST(PartimopBatch, RefusedArraysGiveTheProgramsMessage) {
  const std::vector<commandline::testing::RefusalCase> cases = {
      {"0 3\n", "1: перший рядок - вiдповiдь Y (матриця сумiсностi) або N (iнверсна)"},
      {"", " перший рядок - вiдповiдь Y (матриця сумiсностi) або N (iнверсна)"},
      {"Y\n0 3\n2 1 1\n\n@\n", "5: ПЕРЕПОВНЕННЯ  2  РЯДКУ"},
      {"Y\n0 3\n3 1 3\n@\n", "4: ПОМИЛКА  В  РЯДКУ -  3"},
      {"N\n0 3\n3 1\n", " введення не закiнчено символом \"@\""},
  };
  commandline::testing::expect_refusals(kProgram, {}, "array.txt", cases);
}

// A file is read only as far as an array reaches: a line of gigabytes ends it, and the rows
// behind it are not read.
TEST(PartimopBatch, AFileIsReadOnlyAsFarAsAnArrayReaches) {
  const platform::ScratchDirectory folder;
  const std::string text = kExample.file_text();
  folder.write_huge("array.txt", "Y\n", platform::kHugeFileSize, text.substr(text.find('\n')));
  const std::string path = (folder.path() / "array.txt").string();
  const BatchRun run = partimop({path});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "partimop: " + path + ": введення не закiнчено символом \"@\"\n");
}

TEST(PartimopBatch, WrongCommandLines) {
  EXPECT_EQ(partimop({"--csv"}).err, "partimop: give one file\n");
  EXPECT_EQ(partimop({"--csv"}).status, 2);
  EXPECT_EQ(partimop({"--list"}).err, "partimop: unknown option --list (see --help)\n");
  EXPECT_EQ(partimop({"--csv=1", "-"}).err, "partimop: option --csv takes no value\n");
  commandline::testing::expect_sound_help(
      kProgram, {"--csv", "--best", "--dot", "--svg", "--cp866", "-h, --help"});
  commandline::testing::expect_write_errors(kProgram, {{"--help"}, {"--version"}});
  const StudentFile file("array.txt", "Y\n0 2\n@\n");
  EXPECT_EQ(partimop({"--csv", "--best", file.path}).err,
            "partimop: --csv and --best cannot be given together\n");
  EXPECT_EQ(partimop({"--svg", "--dot", file.path}).err,
            "partimop: --dot and --svg cannot be given together\n");
}

// The listings as they are, then the first-fit total and the least one: y3 and y4 both conflict
// with y1, so first fit's {y1, y2} {y3, y4} (4 bits) loses to {y1} {y2, y3, y4} (3 bits).
TEST(PartimopBatch, BestFollowsTheListings) {
  const StudentFile file("array.txt", "Y\n0 4\n3 1\n4 1\n@\n");
  commandline::testing::expect_option_appends(
      kProgram, {file.path}, "--best",
      "Сумарна ширина полiв (метод): 4\n"
      "Найменша сумарна ширина полiв: 3 (точний перебiр)\n");
}

// The picture of the course's example file: the core's DOT, read back with its four fields, and
// its SVG.
TEST(PartimopBatch, PictureOfTheExample) {
  const std::filesystem::path example =
      std::filesystem::path(LAB_EXAMPLES) / "partimop-example.txt";
  const BatchRun dot = partimop({"--dot", example.string()});
  EXPECT_EQ(dot.status, 0);
  const testing::Partitioned example_partition = testing::course_example();
  ASSERT_TRUE(example_partition.done);
  EXPECT_EQ(dot.out, partition_dot(18, example_partition.conflicts, example_partition.subsets));
  const pictures::ReadGraph g = pictures::testing::check_picture(dot.out);
  EXPECT_EQ(g.clusters.size(), 4u);
  const BatchRun svg = partimop({"--svg", example.string()});
  EXPECT_EQ(svg.status, 0);
  EXPECT_EQ(pictures::testing::svg_fault(svg.out), "");
}

}  // namespace
}  // namespace partimop
