// aidyx and aidyx2, the transposes of idyx and idyx2: their drivers' cases
// (driver_cases.h) on the benchmark data, and each fast driver timed beside
// the driver it transposes on the same data in the same iterations, so that
// other load on the machine slows both alike: aidyx 2^20 samples and aidyx2
// 2048 × 2048, L = 8, J = 10 and 4, every flag. Those cases report
// ratio = transpose's time / inverse's time beside the target it is held
// to, and met = 1 when it is within it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "reference/drivers.h"
#include "bench_data.h"
#include "benchmarks.h"
#include "driver_cases.h"

namespace waveletops {

namespace bench {
namespace {

constexpr double kTarget = 1.2;

struct Shape {
  int M, N, J;
};

// Times transpose and inverse alternately on one M × N array (N = 1: a
// signal) of uniform samples and the benchmark data's filters.
void against_inverse(benchmark::State& state, const Shape& s, int flag, ImageDriverForTarget transpose,
                     ImageDriverForTarget inverse) {
  const std::size_t count = static_cast<std::size_t>(s.M) * s.N;
  std::vector<double> x(count), y(count);
  std::mt19937_64 rng(20270103);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (double& v : x) v = unit(rng);
  const Data& d = data();
  const int L = static_cast<int>(d.h0.size());
  using clock = std::chrono::steady_clock;
  double transposed = 0.0, inverted = 0.0;
  const auto timed = [&](ImageDriverForTarget driver) {
    const auto start = clock::now();
    driver(simd::best(), y.data(), x.data(), s.M, s.N, d.h0.data(), d.h1.data(), L, s.J, flag,
           host_memory(), {});
    benchmark::DoNotOptimize(y.data());
    return std::chrono::duration<double>(clock::now() - start).count();
  };
  for (auto _ : state) {
    const double t = timed(transpose);
    transposed += t;
    inverted += timed(inverse);
    state.SetIterationTime(t);
  }
  const double ratio = transposed / inverted;
  state.counters["ratio"] = ratio;
  state.counters["target"] = kTarget;
  state.counters["met"] = ratio <= kTarget ? 1 : 0;
  state.counters["inverse_ms"] = 1e3 * inverted / static_cast<double>(state.iterations());
}

template <SignalDriverForTarget driver>
void on_signal(simd::Target target, double* y, const double* data, int n, int, const double* h0,
               const double* h1, int L, int J, int flag, const WorkMemory& memory,
               const parallel::Workers& workers) {
  driver(target, y, data, n, h0, h1, L, J, flag, memory, workers);
}

void register_against(const std::string& name, const Shape& s, ImageDriverForTarget transpose,
                      ImageDriverForTarget inverse) {
  for (int flag = 0; flag < 3; ++flag)
    benchmark::RegisterBenchmark((name + "/flag:" + std::to_string(flag)).c_str(),
                                 [=](benchmark::State& state) {
                                   against_inverse(state, s, flag, transpose, inverse);
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

void register_transpose_benchmarks() {
  const auto n = static_cast<int>(data().x.size());
  register_signal_driver_cases<adj_inv_wavelet_multi_level, adj_inv_wavelet_multi_level_for_target>(
      "aidyx", n, 10);
  const auto side = static_cast<std::int64_t>(std::llround(std::sqrt(static_cast<double>(n))));
  if (side * side == n && side % 16 == 0)
    register_image_driver_cases<adj_inv_wavelet_multi_level2D,
                                adj_inv_wavelet_multi_level2D_for_target>(
        "aidyx2", static_cast<int>(side), static_cast<int>(side), 4);
  register_against("aidyx/against_idyx/n:1048576/J:10", {1 << 20, 1, 10},
                   on_signal<adj_inv_wavelet_multi_level_for_target>,
                   on_signal<inv_wavelet_multi_level_for_target>);
  register_against("aidyx2/against_idyx2/2048x2048/J:4", {2048, 2048, 4},
                   adj_inv_wavelet_multi_level2D_for_target, inv_wavelet_multi_level2D_for_target);
}

}  // namespace bench

}  // namespace waveletops
