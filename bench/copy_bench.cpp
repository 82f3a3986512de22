// The copy bandwidth of the signal's bytes: the floor under any pass that
// reads the signal and writes a result of the same size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_data.h"
#include "benchmarks.h"

namespace waveletops {

namespace bench {

void register_copy_benchmarks() {
  const std::size_t bytes = data().x.size() * sizeof(double);
  benchmark::RegisterBenchmark(("memcpy/bytes:" + std::to_string(bytes)).c_str(),
                               [bytes](benchmark::State& state) {
                                 const std::vector<double>& from = data().x;
                                 std::vector<double> to(from.size());
                                 for (auto _ : state) {
                                   std::memcpy(to.data(), from.data(), bytes);
                                   benchmark::ClobberMemory();
                                 }
                                 state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
                               });
}

}  // namespace bench

}  // namespace waveletops
