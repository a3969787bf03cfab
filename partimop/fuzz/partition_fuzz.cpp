// The partition and the tables of codes on an array M decoded from the bytes: n, then for each
// row the entries the input could have stored (numbers of two digits at the most, in any order,
// also repeated or not below the row's own number), taken in both forms.
#include <cstdint>
#include <memory>

#include "partimop/fuzz/partition_rules.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto m = std::make_unique<partimop::ArrayM>();
  std::size_t next = 0;
  auto take = [&] { return next < size ? data[next++] : 0; };
  const int n = take() % 100;
  m->set_n(n);
  for (int i = 1; i <= n && next < size; ++i) {
    const int entries = take() % 8;
    for (int j = 1; j <= entries; ++j) {
      const int b = take();
      // Mostly a micro-operation below the row's own, now and then any number.
      m->at(i, j) = static_cast<std::int16_t>(b < 224 ? (i > 1 ? 1 + b % (i - 1) : 0) : b % 100);
    }
  }
  partimop::fuzzing::expect_sound_partition(*m, partimop::InputForm::compatibility);
  partimop::fuzzing::expect_sound_partition(*m, partimop::InputForm::inverse);
  return 0;
}
