#include "skival/core/report.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.hpp"
#include "skival/core/cut.hpp"
#include "skival/tests/graphs.hpp"

namespace skival {
namespace {

std::vector<std::string> texts(const std::vector<ReportLine>& lines) {
  std::vector<std::string> out;
  for (const ReportLine& line : lines) out.push_back(platform::cp866_to_utf8(line.text));
  return out;
}

std::vector<int> pauses(const std::vector<ReportLine>& lines) {
  std::vector<int> at;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].new_sheet_after) at.push_back(static_cast<int>(i));
  return at;
}

TEST(SkivalReport, PrintsTheSixVertexExample) {
  CutState s = testing::six_vertices({2, 2, 2});
  run_cut(s);
  const std::vector<ReportLine> lines = report_lines(s);
  EXPECT_EQ(texts(lines), testing::kSixVertexReport);
  EXPECT_EQ(pauses(lines), std::vector<int>{});
  // The header of the characteristics has a Latin m on paper.
  EXPECT_EQ(lines[14].text.substr(20, 5), "m(ai)");
}

TEST(SkivalReport, ListsForbiddenVerticesAfterAnEmptyLine) {
  CutState s = testing::four_vertices({2, 2}, {3, 2});
  run_cut(s);
  const std::vector<std::string> lines = texts(report_lines(s));
  const std::vector<std::string> head(lines.begin(), lines.begin() + 7);
  EXPECT_EQ(head, (std::vector<std::string>{
                      "",
                      "**** Параметры вашего варианта ****",
                      " Кол-во вершин  : 4",
                      " ** Запрещ. верш. **   :    3 2 ",
                      " Кол-во Кусков        : 2",
                      "** Формат   Разреза **   :   1,2 2,2 ",
                      "",
                  }));
  EXPECT_EQ(lines[lines.size() - 2], "Кусок 1: 3 1 ");
  EXPECT_EQ(lines.back(), "Кусок 2: 2 4 ");
}

TEST(SkivalReport, WithoutARunTheReportSaysSoWhereThePiecesStand) {
  CutState s = testing::four_vertices({2, 2});
  const std::vector<std::string> lines = texts(report_lines(s));
  EXPECT_EQ(lines[lines.size() - 4], "           0          0");
  EXPECT_EQ(lines[lines.size() - 3], "");
  EXPECT_EQ(lines[lines.size() - 2], "");
  EXPECT_EQ(lines.back(), "Граф не разрезан: выберите Run");
}

TEST(SkivalReport, ForgettingARunClearsItsResults) {
  CutState s = testing::four_vertices({2, 2});
  run_cut(s);
  forget_cut(s);
  const std::vector<std::string> lines = texts(report_lines(s));
  EXPECT_EQ(lines[lines.size() - 7], "           0          0");
  EXPECT_EQ(lines.back(), "Граф не разрезан: выберите Run");
  EXPECT_EQ(s.result_pieces[1][1], 0);
}

TEST(SkivalReport, AfterAFailedCutTheLastPieceLineIsEmpty) {
  CutState s = testing::four_vertices({0, 4});
  run_cut(s);
  const std::vector<std::string> lines = texts(report_lines(s));
  EXPECT_EQ(lines[lines.size() - 2], "Кусок 1: 1 ");
  EXPECT_EQ(lines.back(), "Кусок 2: ");
}

// Line indices without forbidden vertices: the matrix header is line 5, matrix row i line 5 + i,
// then the empty line 6 + N, the results header 7 + N, the characteristics header 8 + N and its
// empty line 9 + N, vertex v at 9 + N + v, two empty lines and piece k at 11 + 2N + k. The
// counter is 6 before the matrix; the characteristics header and its empty line count once; the
// two empty lines before the pieces count without a pause.
TEST(SkivalReport, PausesForANewSheetEvery56CountedLines) {
  const struct {
    int n;
    std::vector<int> pauses;
    std::string_view where;
  } cases[] = {
      {60, {55, 112}, "after matrix row 50 (56) and vertex 43 (112)"},
      {99, {55, 112, 168, 224}, "row 50, vertices 4 and 60, piece 15 (counter 224)"},
      {49, {55, 112}, "after the empty line under the matrix, and piece 3"},
      {48, {55, 112}, "after the results header, and piece 5"},
      {47, {56, 112}, "after the empty line under the characteristics header, and piece 7"},
      {23, {}, "56 falls on the two uncounted empty lines"},
      {22, {56}, "after the first piece line"},
      {6, {}, "a short report"},
  };
  for (const auto& c : cases) {
    CutState s;
    s.graph_size = c.n;
    s.piece_count = c.n >= 20 ? 20 : 1;
    for (int k = 1; k <= s.piece_count; ++k) s.piece_sizes[k] = 1;
    run_cut(s);  // every piece has its line
    EXPECT_EQ(pauses(report_lines(s)), c.pauses) << c.n << " vertices: " << c.where;
  }
}

}  // namespace
}  // namespace skival
