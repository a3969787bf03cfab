#include "menushell/typed_fields.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

struct FieldCase {
  std::string_view line;
  std::size_t from;
  std::size_t step;
  std::vector<int> numbers;
};

TEST(TypedFields, FieldsOfOneOrTwoCharactersOneSeparatorApart) {
  const FieldCase cases[] = {
      {"3 4 5", 1, 2, {3, 4, 5}},
      {"12,3;45", 1, 2, {12, 3, 45}},
      {"1 07 2", 1, 2, {1, 7, 2}},
      {"", 1, 2, {0}},                     // one field beyond the end counts as 0
      {"5 ", 1, 2, {5}},                   // a trailing separator starts no field
      {"5  6", 1, 2, {5, 6}},              // two separators: the next field is " 6", a blank first
      {"1a 2", 1, 2, {0, 2}},              // a field that is not a number is 0
      {"9 12 3", 3, 2, {12, 3}},           // from a later position (after a row number)
      {"( 3 , 4 , 5 )", 3, 4, {3, 4, 5}},  // the cut format: three characters after each size
      {"(12 , 4 )", 2, 4, {12, 4}},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(menushell::read_fields(c.line, c.from, c.step), c.numbers)
        << '"' << c.line << "\" from " << c.from << " step " << c.step;
  }
}

TEST(TypedFields, CharactersStopAtTheEndOfTheLine) {
  EXPECT_EQ(menushell::characters("abc", 2, 3), "bc");
  EXPECT_EQ(menushell::characters("abc", 3, 5), "c");
  EXPECT_EQ(menushell::characters("abc", 4, 5), "");
}

}  // namespace
