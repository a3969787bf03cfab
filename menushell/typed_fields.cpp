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

}  // namespace menushell
