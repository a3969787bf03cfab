// vu4emu without a screen: the next-address trace of a student's microprogram.
#pragma once

namespace vu4emu {

// The command line's run: "vu4emu --trace [--csv] [FILE]". The exit status.
int run_batch(int argc, const char* const* argv);

}  // namespace vu4emu
