// The adjoint transforms: each one-level adjoint kernel (literal loop, fast
// form dispatched and per target); adyx over 10 levels on the data as a
// signal and, when the data is a square image, adyx2 over 4 levels, each as a
// host calls it (the product build and its test build over the literal
// levels, the plain path) and as its driver alone, fast and literal, with the
// result allocated before timing. A call through the host includes creating
// its zero-filled result, whose page faults on a fresh block can cost more
// than the transform; the driver cases show the transform itself.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bench_data.h"
#include "benchmarks.h"
#include "driver_cases.h"
#include "kernels/adyx_level.h"
#include "kernels/adyx_level_mod.h"

// The drivers of plugins/adyx.cpp and plugins/adyx2.cpp, linked in from those
// sources with their entries renamed.
void adj_wavelet_multi_level(double* y, const double* w, int n, const double* h0,
                             const double* h1, int L, int J, int flag);
void adj_wavelet_multi_level_reference(double* y, const double* w, int n, const double* h0,
                                       const double* h1, int L, int J, int flag);
void adj_wavelet_multi_level2D(double* y, const double* w, int M, int N, const double* h0,
                               const double* h1, int L, int J, int flag);
void adj_wavelet_multi_level2D_reference(double* y, const double* w, int M, int N,
                                         const double* h0, const double* h1, int L, int J,
                                         int flag);

namespace bench {
namespace {

using LevelFn = void (*)(double*, const double*, int, const double*, const double*, int, int);
using TargetLevelFn = void (*)(simd::Target, double*, const double*, int, const double*,
                               const double*, int, int);

constexpr int kLevels1D = 10;
constexpr int kLevels2D = 4;

void run_level(benchmark::State& state, const std::function<void(double*)>& level) {
  const Data& d = data();
  std::vector<double> y(d.x.size());
  for (auto _ : state) {
    level(y.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.x.size() * sizeof(double)));
}

void register_level(const std::string& name, LevelFn plain, LevelFn fast, TargetLevelFn on_target) {
  for (int flag = 0; flag < 3; ++flag) {
    const std::string suffix = "/flag:" + std::to_string(flag);
    auto bind = [flag](LevelFn f) {
      return [f, flag](double* y) {
        const Data& d = data();
        f(y, d.x.data(), static_cast<int>(d.x.size()), d.h0.data(), d.h1.data(),
          static_cast<int>(d.h0.size()), flag);
      };
    };
    benchmark::RegisterBenchmark((name + "/plain" + suffix).c_str(),
                                 [l = bind(plain)](benchmark::State& s) { run_level(s, l); });
    benchmark::RegisterBenchmark((name + "/fast" + suffix).c_str(),
                                 [l = bind(fast)](benchmark::State& s) { run_level(s, l); });
    for (simd::Target t : {simd::Target::kFallback, simd::Target::kAvx2, simd::Target::kAvx512}) {
      if (!simd::supported(t)) continue;
      benchmark::RegisterBenchmark(
          (name + "/fast_" + simd::name(t) + suffix).c_str(), [on_target, t, flag](benchmark::State& s) {
            run_level(s, [on_target, t, flag](double* y) {
              const Data& d = data();
              on_target(t, y, d.x.data(), static_cast<int>(d.x.size()), d.h0.data(), d.h1.data(),
                        static_cast<int>(d.h0.size()), flag);
            });
          });
    }
  }
}

}  // namespace

void register_adjoint_benchmarks() {
  register_level("adj_wavelet_one_level", adyx_level::adj_wavelet_one_level_reference,
                 adyx_level::adj_wavelet_one_level, adyx_level::adj_wavelet_one_level_for_target);
  register_level("adj_wavelet_one_level_taps", adyx_level_mod::adj_wavelet_one_level_reference,
                 adyx_level_mod::adj_wavelet_one_level,
                 adyx_level_mod::adj_wavelet_one_level_for_target);

  const auto count = static_cast<std::int64_t>(data().x.size());
  register_driver_cases("adyx", static_cast<int>(count), 1, kLevels1D,
                        signal_driver(adj_wavelet_multi_level),
                        signal_driver(adj_wavelet_multi_level_reference));
  // The 2-D cases read the data as a square image, column by column.
  const auto side = static_cast<std::int64_t>(std::llround(std::sqrt(static_cast<double>(count))));
  if (side * side == count && side % (1 << kLevels2D) == 0)
    register_driver_cases("adyx2", static_cast<int>(side), static_cast<int>(side), kLevels2D,
                          adj_wavelet_multi_level2D, adj_wavelet_multi_level2D_reference);
}

}  // namespace bench
