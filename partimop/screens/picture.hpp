// The picture of the program's state beside the screen, where the front end has room for one:
// the micro-operations that must not share a field, each field of the partition in its colour,
// and under it the partition's total field width beside the least one.
#pragma once

#include <string>

#include "partimop/screens/state.hpp"
#include "platform/picture.hpp"

namespace partimop {

// The line under the picture: "сумарна ширина полiв 7, найменша 6" (a lower bound, said so, for
// more than 20 micro-operations); empty before a partition.
std::string picture_note(const PartimopState& state);

// Over the state record, which must outlive it; nothing to draw before a partition.
platform::PictureSource picture_source(const PartimopState& state);

}  // namespace partimop
