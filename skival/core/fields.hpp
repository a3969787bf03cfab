// Typed lists of numbers: one- or two-digit numbers separated by one separator character (blank,
// comma, full stop, colon or semicolon), read field by field from a position of the line.
#pragma once

#include <string_view>
#include <vector>

#include "menushell/typed_fields.hpp"

namespace skival {

using menushell::is_separator;
using menushell::separator_at;
using menushell::typed_number;

// Reads fields from 1-based position p on: the field is the character at p when the character
// after it is a separator, otherwise the two characters at p and p + 1; the next field starts two
// positions after the field's last character. At least one field is read (one beyond the end of
// the line is empty and counts as 0). step is added after each field: 2 for lists whose numbers
// are one separator apart, 4 for the cut format with its three characters after each size.
std::vector<int> read_fields(std::string_view line, std::size_t p, std::size_t step);

}  // namespace skival
