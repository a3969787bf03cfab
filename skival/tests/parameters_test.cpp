#include "skival/core/parameters.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skival/core/fields.hpp"

namespace skival {
namespace {

TEST(SkivalNumbers, AreDigitsAfterLeadingBlanks) {
  const struct {
    std::string_view text;
    int value;
  } cases[] = {
      {"12", 12}, {"  7", 7}, {"007", 7},          {"", 0},
      {" ", 0},   {"-1", 0},  {"-5", 0},           {"1a", 0},
      {"3 ", 0},  {"+3", 0},  {"99999999", 32767},
  };
  for (const auto& c : cases) EXPECT_EQ(typed_number(c.text), c.value) << '"' << c.text << '"';
}

TEST(SkivalForbiddenList, ReadsOneOrTwoDigitsBetweenSingleSeparators) {
  const struct {
    std::string_view line;
    std::vector<int> vertices;
  } cases[] = {
      {"3 2", {3, 2}},  {"12,5;7", {12, 5, 7}}, {"1.2:3", {1, 2, 3}}, {"5", {5}},
      {"", {0}},         // one field is always read
      {"1  2", {1, 2}},  // the second field is " 2"
      {"1 2 ", {1, 2}},  // the blank at the end starts no field
      {"123", {12}},     // "12"; the "3" stands where a separator belongs
      {"a 4", {0, 4}},   // a field that is not a number counts as 0
      {"-1 3", {0, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_forbidden_list(c.line), c.vertices) << c.line;
}

TEST(SkivalForbiddenList, KeepsTheFirst99Numbers) {
  std::string line;
  for (int i = 0; i < 120; ++i) line += std::to_string(i % 90 + 1) + " ";
  const std::vector<int> vertices = parse_forbidden_list(line);
  ASSERT_EQ(vertices.size(), 99u);
  EXPECT_EQ(vertices[98], 9);  // the 99th number typed
  CutState state;
  set_forbidden(state, vertices);
  EXPECT_EQ(state.forbidden_count, 99);
  EXPECT_EQ(state.forbidden[1], 1);
  EXPECT_EQ(state.forbidden[99], 9);
}

TEST(SkivalForbiddenList, AcceptsOnlyDistinctVerticesOfTheGraph) {
  const struct {
    std::vector<int> vertices;
    int graph_size;
    ForbiddenCheck check;
  } cases[] = {
      {{3, 2}, 4, ForbiddenCheck::accepted},
      {{4}, 4, ForbiddenCheck::accepted},
      {{5}, 4, ForbiddenCheck::wrong_vertex},
      {{0}, 4, ForbiddenCheck::wrong_vertex},
      {{2, 2}, 4, ForbiddenCheck::wrong_vertex},
      {{1, 3, 1}, 4, ForbiddenCheck::wrong_vertex},
      {{1, 2, 3}, 2, ForbiddenCheck::more_than_vertices},
      {{1}, 0, ForbiddenCheck::more_than_vertices},
  };
  for (const auto& c : cases)
    EXPECT_EQ(check_forbidden(c.vertices, c.graph_size), c.check)
        << ::testing::PrintToString(c.vertices) << " of " << c.graph_size;
}

TEST(SkivalCutFormat, TakesSizesFromPosition3InStepsOf4) {
  const struct {
    std::string_view line;
    std::vector<int> sizes;
  } cases[] = {
      {"( 3 , 4 , 5 )", {3, 4, 5}},
      {"( 12 , 3 )", {12, 3}},  // a two-digit size moves the next one a position further
      {"(12 , 3 )", {2, 3}},    // the first size starts at position 3
      {"( 2 , 2 , 2 )", {2, 2, 2}},
      {"( 4 )", {4}},
      {"xx4 yy5", {4, 5}},  // any two characters before, any three after each size
      {"(2,2)", {0}},       // ",2" at position 3 is no number
      {"(4)", {0}},
      {"", {0}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_cut_format(c.line), c.sizes) << c.line;
}

TEST(SkivalCutFormat, FitsWhenTheSizesAddUpToTheVertexCount) {
  EXPECT_TRUE(format_fits({3, 4, 5}, 12));
  EXPECT_FALSE(format_fits({3, 4, 5}, 11));
  EXPECT_TRUE(format_fits({0}, 0));
  EXPECT_TRUE(format_fits({0, 4}, 4));
}

TEST(SkivalCutFormat, ListsPiecesAsNumberCommaSize) {
  CutState state;
  set_cut_format(state, {3, 4, 5});
  EXPECT_EQ(state.piece_count, 3);
  EXPECT_EQ(format_pairs(state), "1,3 2,4 3,5 ");
  set_cut_format(state, {12});
  EXPECT_EQ(state.piece_count, 1);
  EXPECT_EQ(state.piece_sizes[2], 0);  // the old sizes are gone
  EXPECT_EQ(format_pairs(state), "1,12 ");
}

TEST(SkivalVertexCount, IsTheWholeLineAsANumber) {
  EXPECT_EQ(vertex_count_of("12"), 12);
  EXPECT_EQ(vertex_count_of(" 99"), 99);
  EXPECT_EQ(vertex_count_of("100"), 100);
  EXPECT_EQ(vertex_count_of("12 3"), 0);
  EXPECT_EQ(vertex_count_of("-5"), 0);
}

}  // namespace
}  // namespace skival
