// The noiselet transform over 32 MiB of columns, for column lengths 2^10 …
// 2^20: the literal stage loop against the fast form (dispatched and on each
// target this processor runs), and tarvex through our own host. Every buffer
// exists before timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "benchmarks.h"
#include "driver_cases.h"
#include "drivers/drivers.h"
#include "reference/drivers.h"
#include "host/own/host.h"
#include "kernels/noiselet/noiselet.h"
#include "reference/noiselet.h"
#include "plugin_calls.h"

namespace bench {
namespace {

constexpr std::size_t kColumnBytes = std::size_t{32} << 20;
constexpr std::size_t kValues = kColumnBytes / sizeof(double);

// The input, made once: uniform values from a fixed seed.
const std::vector<double>& columns() {
  static const std::vector<double> x = [] {
    std::vector<double> v(kValues);
    std::mt19937_64 rng(2024);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (double& e : v) e = u(rng);
    return v;
  }();
  return x;
}

// Over all 32 MiB of columns of n rows, or over the first c of them.
template <typename Transform>
void run_kernel(benchmark::State& state, int n, Transform transform, int c = 0) {
  const std::vector<double>& x = columns();
  std::vector<double> y(x.size());
  if (c <= 0) c = static_cast<int>(x.size() / static_cast<std::size_t>(n));
  for (auto _ : state) {
    transform(y.data(), x.data(), n, c);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * n * c *
                          static_cast<std::int64_t>(sizeof(double)));
}

// One call as a host makes it: the input matrix exists before timing, the
// result is created (and zeroed by the host) and released inside the call.
void run_plugin(benchmark::State& state, int n) {
  const ownhost::Plugin& plugin = load_plugin(std::string(PLUGIN_DIR) + "/tarvex.so");
  const std::vector<double>& x = columns();
  const auto X = ownhost::make_real(static_cast<std::size_t>(n), x.size() / static_cast<std::size_t>(n), x);
  const std::vector<const mxArray*> inputs{X.get()};
  time_plugin_calls(state, plugin, inputs, static_cast<std::int64_t>(kColumnBytes));
}

}  // namespace

void register_noiselet_benchmarks() {
  for (int m = 10; m <= 20; ++m) {
    const int n = 1 << m;
    const std::string suffix = "/rows:" + std::to_string(n);
    benchmark::RegisterBenchmark(("tarvex/plain" + suffix).c_str(), [n](benchmark::State& s) {
      run_kernel(s, n, noiselet_columns);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("tarvex/fast" + suffix).c_str(), [n](benchmark::State& s) {
      run_kernel(s, n, [](double* y, const double* x, int rows, int cols) {
        noiselet_columns_for_target(simd::best(), y, x, rows, cols);
      });
    })->Unit(benchmark::kMillisecond);
    for (simd::Target t : {simd::Target::kFallback, simd::Target::kAvx2, simd::Target::kAvx512}) {
      if (!simd::supported(t)) continue;
      benchmark::RegisterBenchmark(
          ("tarvex/fast_" + std::string(simd::name(t)) + suffix).c_str(), [n, t](benchmark::State& s) {
            run_kernel(s, n, [t](double* y, const double* x, int rows, int cols) {
              noiselet_columns_for_target(t, y, x, rows, cols);
            });
          })->Unit(benchmark::kMillisecond);
    }
    // The same kernel with its columns shared among T threads.
    for (int t : thread_axis())
      benchmark::RegisterBenchmark(
          ("tarvex/fast/threads:" + std::to_string(t) + suffix).c_str(), [n, t](benchmark::State& s) {
            run_kernel(s, n, [t](double* y, const double* x, int rows, int cols) {
              shared_noiselet_columns_for_target(simd::best(), y, x, rows, cols, {t});
            });
          })->Unit(benchmark::kMillisecond)->UseRealTime();
    // 16 columns of 1024 rows, too few to share: T threads must cost what one
    // does.
    if (n == 1024)
      for (int t : thread_axis())
        benchmark::RegisterBenchmark(
            ("tarvex/fast/threads:" + std::to_string(t) + suffix + "/columns:16").c_str(),
            [n, t](benchmark::State& s) {
              run_kernel(
                  s, n,
                  [t](double* y, const double* x, int rows, int cols) {
                    shared_noiselet_columns_for_target(simd::best(), y, x, rows, cols, {t});
                  },
                  16);
            })
            ->UseRealTime();
    benchmark::RegisterBenchmark(("tarvex/plugin" + suffix).c_str(),
                                 [n](benchmark::State& s) { run_plugin(s, n); })
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace bench
