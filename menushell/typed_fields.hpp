// The numbers of a typed line, as the input modes of tabsynt and skival read them: one- or
// two-digit fields, each followed by one separator character.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace menushell {

// Blank, comma, full stop, colon, semicolon.
bool is_separator(char c);

// The character at 1-based position p of line is a separator, or p lies outside the line.
bool separator_at(std::string_view line, std::size_t p);

// The value of a text that is digits after leading blanks; any other text (an empty one, "-1",
// "1a", "3 ") counts as 0. Very long digit runs stop growing at 32767.
int typed_number(std::string_view text);

// Characters first … last (1-based) of line, as far as the line reaches; nothing when first lies
// beyond its end.
std::string_view characters(std::string_view line, std::size_t first, std::size_t last);

// The numbers of the fields from 1-based position p on: a field is the character at p when the
// character after it is a separator, otherwise the two characters at p and p + 1; step is added
// after the field's last character to reach the next one (2 for numbers one separator apart, 4 for
// skival's cut format with three characters after each size). At least one field is read (one
// beyond the end of the line is empty and counts as 0).
std::vector<int> read_fields(std::string_view line, std::size_t p, std::size_t step);

}  // namespace menushell
