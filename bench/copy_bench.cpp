// The copy bandwidth of the signal's bytes: the floor under any pass that
// reads the signal and writes a result of the same size. With T threads the
// copy is split into T contiguous shares, one per thread, as the plug-ins
// share their work: the floor for a call on T threads.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_data.h"
#include "benchmarks.h"
#include "driver_cases.h"
#include "kernels/parallel/workers.h"
#include "kernels/simd/loop_hints.h"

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
  for (int threads : thread_axis())
    benchmark::RegisterBenchmark(
        ("memcpy/threads:" + std::to_string(threads) + "/bytes:" + std::to_string(bytes)).c_str(),
        [bytes, threads](benchmark::State& state) {
          const std::vector<double>& from = data().x;
          std::vector<double> to(from.size());
          const auto count = static_cast<std::int64_t>(from.size());
          for (auto _ : state) {
            parallel::for_each_share(threads, count, kCacheLineDoubles,
                                     [&](std::int64_t begin, std::int64_t end, int) {
                                       std::memcpy(to.data() + begin, from.data() + begin,
                                                   static_cast<std::size_t>(end - begin) *
                                                       sizeof(double));
                                     });
            benchmark::ClobberMemory();
          }
          state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
        })
        ->UseRealTime();
}

}  // namespace bench

}  // namespace waveletops
