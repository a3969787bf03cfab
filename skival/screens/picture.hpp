// The picture of the program's state beside the screen, where the front end has room for one:
// the graph of matrix D with the pieces of the last cut, and under it the weight between the
// pieces beside the least weight for the same piece sizes.
#pragma once

#include <string>

#include "platform/picture.hpp"
#include "skival/screens/state.hpp"

namespace skival {

// The line under the picture once a cut made its pieces: "вес между кусками 7, наименьший 5"
// (exact up to 16 vertices; above that the method's weight alone, said so); empty before.
std::string picture_note(const CutState& s);

// Over the state record, which must outlive it.
platform::PictureSource picture_source(const SkivalState& state);

}  // namespace skival
