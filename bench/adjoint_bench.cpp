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
#include "drivers/drivers.h"
#include "reference/drivers.h"
#include "gateway/host_memory.h"
#include "kernels/wavelet1d/adjoint_level.h"
#include "reference/adjoint_level.h"
#include "kernels/wavelet1d/tap_list_adjoint.h"
#include "reference/tap_list_adjoint.h"

namespace bench {
namespace {

using LevelFn =
    std::function<void(double*, const double*, int, const double*, const double*, int, int)>;
using TargetLevelFn = std::function<void(simd::Target, double*, const double*, int, const double*,
                                         const double*, int, int)>;

constexpr int kLevels1D = 10;

// adyx's drivers with the product build's revision.
void tap_list_adjoint(double* y, const double* w, int n, const double* h0, const double* h1, int L,
                      int J, int flag, const WorkMemory& memory) {
  adj_wavelet_multi_level(y, w, n, h0, h1, L, J, flag, AdjointRevision::kTapLists, memory);
}
void tap_list_adjoint_for_target(simd::Target target, double* y, const double* w, int n,
                                 const double* h0, const double* h1, int L, int J, int flag,
                                 const WorkMemory& memory, const parallel::Workers& workers) {
  adj_wavelet_multi_level_for_target(target, y, w, n, h0, h1, L, J, flag,
                                     AdjointRevision::kTapLists, memory, workers);
}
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

void register_level(const std::string& name, const LevelFn& plain, const TargetLevelFn& on_target) {
  for (int flag = 0; flag < 3; ++flag) {
    const std::string suffix = "/flag:" + std::to_string(flag);
    auto bind = [flag](const TargetLevelFn& f, simd::Target t) {
      return [f, flag, t](double* y) {
        const Data& d = data();
        f(t, y, d.x.data(), static_cast<int>(d.x.size()), d.h0.data(), d.h1.data(),
          static_cast<int>(d.h0.size()), flag);
      };
    };
    const TargetLevelFn literal = [plain](simd::Target, double* y, const double* c, int n,
                                          const double* h0, const double* h1, int L,
                                          int f) { plain(y, c, n, h0, h1, L, f); };
    benchmark::RegisterBenchmark(
        (name + "/plain" + suffix).c_str(),
        [l = bind(literal, simd::Target::kFallback)](benchmark::State& s) { run_level(s, l); });
    benchmark::RegisterBenchmark(
        (name + "/fast" + suffix).c_str(),
        [l = bind(on_target, simd::best())](benchmark::State& s) { run_level(s, l); });
    for (simd::Target t : {simd::Target::kFallback, simd::Target::kAvx2, simd::Target::kAvx512}) {
      if (!simd::supported(t)) continue;
      benchmark::RegisterBenchmark(
          (name + "/fast_" + simd::name(t) + suffix).c_str(),
          [l = bind(on_target, t)](benchmark::State& s) { run_level(s, l); });
    }
  }
}

}  // namespace

void register_adjoint_benchmarks() {
  register_level(
      "adj_wavelet_one_level",
      [](double* y, const double* c, int n, const double* h0, const double* h1, int L, int flag) {
        adyx_level::adj_wavelet_one_level(y, c, n, h0, h1, L, flag, host_memory());
      },
      adyx_level::adj_wavelet_one_level_for_target);
  register_level(
      "adj_wavelet_one_level_taps",
      [](double* y, const double* c, int n, const double* h0, const double* h1, int L, int flag) {
        adyx_level_mod::adj_wavelet_one_level(y, c, n, h0, h1, L, flag, host_memory());
      },
      [](simd::Target t, double* y, const double* c, int n, const double* h0, const double* h1,
         int L, int flag) {
        adyx_level_mod::adj_wavelet_one_level_for_target(t, y, c, n, h0, h1, L, flag,
                                                         host_memory());
      });

  const auto count = static_cast<std::int64_t>(data().x.size());
  register_signal_driver_cases<tap_list_adjoint, tap_list_adjoint_for_target>(
      "adyx", static_cast<int>(count), kLevels1D);
  // The 2-D cases read the data as a square image, column by column.
  const auto side = static_cast<std::int64_t>(std::llround(std::sqrt(static_cast<double>(count))));
  if (side * side == count && side % (1 << kLevels2D) == 0)
    register_image_driver_cases<adj_wavelet_multi_level2D, adj_wavelet_multi_level2D_for_target>(
        "adyx2", static_cast<int>(side), static_cast<int>(side), kLevels2D);
}

}  // namespace bench
