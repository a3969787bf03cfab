// The picture of the program's state beside the screen, where the front end has room for one:
// the control flow of the table with the path of the last run ("Лiчба") drawn over it.
#pragma once

#include "platform/picture.hpp"
#include "vu4emu/screens/state.hpp"

namespace vu4emu {

// Over the state record, which must outlive it; nothing to draw while the table has no row.
platform::PictureSource picture_source(const Vu4State& state);

}  // namespace vu4emu
