// The picture of the program's state beside the screen, where the front end has room for one:
// the automaton once a table or a matrix is there (with its codes once RK has encoded it), the
// graph scheme before that, and under it the encoding's k beside the least k of the same code
// width.
#pragma once

#include <string>

#include "platform/picture.hpp"
#include "tabsynt/screens/state.hpp"

namespace tabsynt {

// The line under the picture: "k = 1.5, наименьшее k = 1.25" (or the lower bound, said so, for
// more than 8 states); empty until RK has encoded the states.
std::string picture_note(const SynthState& s);

// Over the state record, which must outlive it.
platform::PictureSource picture_source(const TabsyntState& state);

}  // namespace tabsynt
