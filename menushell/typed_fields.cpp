/*
 * Cuts a typed line into short numeric fields and turns each into an int; read_fields drives the
 * other functions and moves along the line by 1-based positions.
 */
#include "menushell/typed_fields.hpp"

namespace menushell {

bool is_separator(char c) {
  return c == ' ' || c == ',' || c == '.' || c == ':' || c == ';';
}

bool separator_at(std::string_view line, std::size_t p) {
  return p < 1 || p > line.size() || is_separator(line[p - 1]);
}

int typed_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return 0;
  int value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
    if (value > 32767) value = 32767;
  }
  return value;
}

std::string_view characters(std::string_view line, std::size_t first, std::size_t last) {
  if (first > line.size()) return {};
  return line.substr(first - 1, last - first + 1);
}

std::vector<int> read_fields(std::string_view line, std::size_t p, std::size_t step) {
  std::vector<int> numbers;
  do {
    std::size_t last = p;
    // With the line "5 12", p = 1 and step 2, position 2 is a blank, so the field is "5" and p
    // becomes 3; there the field is "12" and p = 6 ends the loop.
    if (!separator_at(line, p + 1)) last = p + 1;
    numbers.push_back(typed_number(characters(line, p, last)));
    p = last + step;
  } while (p <= line.size());
  return numbers;
}

}  // namespace menushell
