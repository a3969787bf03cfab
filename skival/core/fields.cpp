#include "skival/core/fields.hpp"

namespace skival {

namespace {

// Characters first … last (1-based) of line; positions beyond its end give nothing.
std::string_view characters(std::string_view line, std::size_t first, std::size_t last) {
  if (first > line.size()) return {};
  return line.substr(first - 1, last - first + 1);
}

}  // namespace

std::vector<int> read_fields(std::string_view line, std::size_t p, std::size_t step) {
  std::vector<int> numbers;
  do {
    std::size_t last = p;
    if (!separator_at(line, p + 1)) last = p + 1;
    numbers.push_back(typed_number(characters(line, p, last)));
    p = last + step;
  } while (p <= line.size());
  return numbers;
}

}  // namespace skival
