// The cut run on parameters and a matrix decoded from the bytes: a vertex count, forbidden
// vertices (kept when the dialogue would accept them), a cut format that mostly fits the vertex
// count, and a matrix of typed elements, symmetric or not. The format need not fit and there may
// be more forbidden vertices than pieces, or no format at all: a dialogue that ended in an
// error leaves such parameters behind.
#include <cstdint>
#include <vector>

#include "skival/core/parameters.hpp"
#include "skival/fuzz/cut_rules.hpp"

namespace {

struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t next = 0;
  int take() { return next < size ? data[next++] : 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static skival::CutState state;
  state = skival::CutState{};
  Bytes in{data, size};
  const int flags = in.take();
  const int vertices = in.take() % 100;
  state.graph_size = vertices;

  std::vector<int> forbidden(static_cast<std::size_t>(in.take() % 8));
  for (int& v : forbidden) v = in.take() % 100;
  if (skival::check_forbidden(forbidden, vertices) == skival::ForbiddenCheck::accepted)
    skival::set_forbidden(state, forbidden);

  std::vector<int> sizes(static_cast<std::size_t>(1 + in.take() % 12));
  int sum = 0;
  for (int& s : sizes) sum += s = in.take() % (vertices + 1);
  if ((flags & 1) == 0 && sum <= vertices) sizes.back() += vertices - sum;
  if ((flags & 4) == 0) skival::set_cut_format(state, sizes);  // else no format was ever typed

  const bool symmetric = (flags & 2) == 0;
  for (int entries = in.take() * 4; entries > 0 && in.next < in.size; --entries) {
    const int i = 1 + in.take() % std::max(vertices, 1);
    const int j = 1 + in.take() % std::max(vertices, 1);
    const int value = in.take() % 100;
    state.adjacency[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = value;
    if (symmetric)
      state.adjacency[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = value;
  }
  skival::fuzzing::expect_sound_cut(state);
  return 0;
}
