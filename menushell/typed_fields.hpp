// The numbers of a typed line, as the input modes of tabsynt and skival read them: one- or
// two-digit fields, each followed by one separator character.
#pragma once

#include <cstddef>
#include <string_view>

namespace menushell {

// Blank, comma, full stop, colon, semicolon.
bool is_separator(char c);

// The character at 1-based position p of line is a separator, or p lies outside the line.
bool separator_at(std::string_view line, std::size_t p);

// The value of a text that is digits after leading blanks; any other text (an empty one, "-1",
// "1a", "3 ") counts as 0. Very long digit runs stop growing at 32767.
int typed_number(std::string_view text);

}  // namespace menushell
