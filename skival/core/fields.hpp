// Typed lists of numbers: one- or two-digit numbers separated by one separator character (blank,
// comma, full stop, colon or semicolon), read field by field from a position of the line.
#pragma once

#include "menushell/typed_fields.hpp"

namespace skival {

using menushell::is_separator;
using menushell::read_fields;
using menushell::separator_at;
using menushell::typed_number;

}  // namespace skival
