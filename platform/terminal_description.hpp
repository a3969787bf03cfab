// What the terminal that TERM names can do, asked of its terminfo description alone: nothing is
// drawn, the terminal is not changed and nothing stays allocated.
#pragma once

namespace platform {

enum class TerminalDescription {
  kUsable,              // a full-screen picture can be drawn
  kUnknown,             // no terminfo description of that name (or no terminfo at all)
  kNoCursorAddressing,  // a terminal such as "dumb" that cannot place the cursor
};

// The description of TERM, for the terminal on the file descriptor.
TerminalDescription describe_terminal(int fd);

}  // namespace platform
