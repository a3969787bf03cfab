// What a fuzz target asserts: a broken rule prints itself and aborts, so that libFuzzer keeps
// the input and the replay test fails.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void expect(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "rule broken: %s\n", rule);
  std::abort();
}

}  // namespace fuzz
