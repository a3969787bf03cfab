// Speed of partimop's core: the partition of 99 micro-operations at its slowest (every pair in
// conflict, so every one opens a subset after trying all the earlier ones) and at its quickest,
// and the named table of codes of one field of 99 members.
#include <benchmark/benchmark.h>

#include "partimop/core/codes.hpp"
#include "partimop/core/partition.hpp"

namespace {

partimop::ArrayM ninety_nine() {
  partimop::ArrayM m;
  m.set_n(partimop::kMaxOperations);
  return m;
}

void partition_with(benchmark::State& state, partimop::InputForm form) {
  const partimop::ArrayM m = ninety_nine();
  partimop::ConflictMatrix conflicts;
  partimop::SubsetTable subsets;
  for (auto _ : state) {
    benchmark::DoNotOptimize(partimop::partition(m, form, conflicts, subsets));
    benchmark::ClobberMemory();
  }
}

void BM_PartitionEveryPairInConflict(benchmark::State& state) {
  partition_with(state, partimop::InputForm::inverse);
}
BENCHMARK(BM_PartitionEveryPairInConflict);

void BM_PartitionNoPairInConflict(benchmark::State& state) {
  partition_with(state, partimop::InputForm::compatibility);
}
BENCHMARK(BM_PartitionNoPairInConflict);

void BM_NamedCodeTableOfOneField(benchmark::State& state) {
  const partimop::ArrayM m = ninety_nine();
  partimop::ConflictMatrix conflicts;
  partimop::SubsetTable subsets;
  partimop::partition(m, partimop::InputForm::compatibility, conflicts, subsets);
  for (auto _ : state) benchmark::DoNotOptimize(partimop::named_code_table(subsets, 99));
}
BENCHMARK(BM_NamedCodeTableOfOneField);

}  // namespace
