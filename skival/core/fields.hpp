// Typed lists of numbers: one- or two-digit numbers separated by one separator character (blank,
// comma, full stop, colon or semicolon), read field by field from a position of the line.
#pragma once

#include <string_view>
#include <vector>

namespace skival {

// Blank, comma, full stop, colon, semicolon.
bool is_separator(char c);

// The character at 1-based position p of line is a separator, or p lies beyond the line.
bool separator_at(std::string_view line, std::size_t p);

// The value of a text that is digits after leading blanks; any other text (an empty one, "-1",
// "1a", "3 ") counts as 0. Very long digit runs stop growing at 32767.
int number_of(std::string_view text);

// Reads fields from 1-based position p on: the field is the character at p when the character
// after it is a separator, otherwise the two characters at p and p + 1; the next field starts two
// positions after the field's last character. At least one field is read (one beyond the end of
// the line is empty and counts as 0). step is added after each field: 2 for lists whose numbers
// are one separator apart, 4 for the cut format with its three characters after each size.
std::vector<int> read_fields(std::string_view line, std::size_t p, std::size_t step);

}  // namespace skival
