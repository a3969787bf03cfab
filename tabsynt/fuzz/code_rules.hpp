// What the encoding of the states must give for any automaton the program can hold: nothing
// without states, otherwise codes of the smallest width, one of its own for every state, and a
// quality coefficient between 0 and the width.
#pragma once

#include <set>

#include "proof/fuzzing/expect.hpp"
#include "tabsynt/core/state_encoding.hpp"
#include "tabsynt/core/synth_state.hpp"

namespace tabsynt::fuzzing {

inline void expect_sound_codes(SynthState s) {
  if (!encode_states(s)) {
    ::fuzz::expect(s.state_count <= 0, "only an automaton without states is not encoded");
    return;
  }
  ::fuzz::expect((1 << s.code_width) >= s.state_count &&
                     (s.code_width == 0 || (1 << (s.code_width - 1)) < s.state_count),
                 "the smallest code width");
  std::set<int> codes;
  for (int v = 1; v <= s.state_count; ++v) {
    const int code = s.state_code[static_cast<std::size_t>(v)];
    ::fuzz::expect(code >= 0 && code < (1 << s.code_width), "a code of the width");
    ::fuzz::expect(codes.insert(code).second, "every state a code of its own");
  }
  const double k = encoding_quality(s);
  ::fuzz::expect(k >= 0 && k <= s.code_width, "k between 0 and the code width");
}

}  // namespace tabsynt::fuzzing
