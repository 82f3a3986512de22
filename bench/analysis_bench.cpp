// One analysis level over the whole signal: literal loop against fast form.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_data.h"
#include "benchmarks.h"
#include "kernels/wavelet1d/adjmod_inverse_level.h"
#include "kernels/wavelet1d/analysis_level.h"
#include "reference/analysis_level.h"
#include "kernels/wavelet1d/synthesis_level.h"
#include "reference/synthesis_level.h"

namespace bench {
namespace {

using LevelFn = void (*)(double*, const double*, int, const double*, const double*, int, int);

// Times one level function on the shared data. The result is allocated before the loop, so its
// creation isn't timed, and both filters are taken to have h0's length.
void run_level(benchmark::State& state, LevelFn level, int flag) {
  const Data& d = data();
  std::vector<double> y(d.x.size());
  const int n = static_cast<int>(d.x.size());
  const int L = static_cast<int>(d.h0.size());
  for (auto _ : state) {
    level(y.data(), d.x.data(), n, d.h0.data(), d.h1.data(), L, flag);
    // Makes the compiler treat the writes to y as observed, so it can't drop the work of a
    // repeated call whose result nobody reads.
    benchmark::ClobberMemory();
  }
  // Counts the bytes of x alone, not those written to y: 2^20 samples give 8 MiB per iteration.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.x.size() * sizeof(double)));
}

}  // namespace

void register_analysis_benchmarks() {
  for (int flag = 0; flag < 3; ++flag) {
    const std::string suffix = "/flag:" + std::to_string(flag);
    benchmark::RegisterBenchmark(
        ("wavelet_one_level/plain" + suffix).c_str(),
        [flag](benchmark::State& s) { run_level(s, wavelet_one_level, flag); });
    benchmark::RegisterBenchmark(
        ("wavelet_one_level/fast" + suffix).c_str(), [flag](benchmark::State& s) {
          // This lambda captures nothing, so it converts to the plain function pointer LevelFn.
          // The target is therefore looked up inside the call, on every iteration.
          run_level(
              s,
              [](double* y, const double* x, int n, const double* h0, const double* h1, int L,
                 int f) { wavelet_one_level_for_target(simd::best(), y, x, n, h0, h1, L, f); },
              flag);
        });
    for (simd::Target t : {simd::Target::kFallback, simd::Target::kAvx2, simd::Target::kAvx512}) {
      // A target's code may use instructions this processor lacks, so its case is registered only
      // where it can run.
      if (!simd::supported(t)) continue;
      benchmark::RegisterBenchmark(
          ("wavelet_one_level/fast_" + std::string(simd::name(t)) + suffix).c_str(),
          [flag, t](benchmark::State& s) {
            // Repeats run_level's loop because this case must capture t, and a capturing lambda
            // can't become a LevelFn.
            const Data& d = data();
            std::vector<double> y(d.x.size());
            const int n = static_cast<int>(d.x.size());
            const int L = static_cast<int>(d.h0.size());
            for (auto _ : s) {
              wavelet_one_level_for_target(t, y.data(), d.x.data(), n, d.h0.data(), d.h1.data(), L, flag);
              benchmark::ClobberMemory();
            }
            s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations() * d.x.size() * sizeof(double)));
          });
    }
  }
}

}  // namespace bench
