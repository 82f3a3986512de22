// The 2-D transforms over 4 levels on the data read as a square image, column
// by column (compare_peers.py hands over 2048 × 2048): dyx2 and idyx2 as a
// host calls them, their test builds that gather every row through the
// literal levels (the plain path), and the drivers alone, fast and
// straightforward, with the result allocated before timing. A call through
// the host includes creating its zero-filled result, which for an image this
// size costs more than the transform; the driver cases show the transform
// itself beside a copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench_data.h"
#include "benchmarks.h"
#include "plugin_calls.h"
#include "host/own/host.h"

// The drivers of plugins/dyx2.cpp and plugins/idyx2.cpp, linked in from those
// sources with their entries renamed.
void wavelet_multi_level2D(double* y, const double* x, int M, int N, const double* h0,
                           const double* h1, int L, int J, int flag);
void wavelet_multi_level2D_reference(double* y, const double* x, int M, int N, const double* h0,
                                     const double* h1, int L, int J, int flag);
void inv_wavelet_multi_level2D(double* y, const double* w, int M, int N, const double* h0,
                               const double* h1, int L, int J, int flag);
void inv_wavelet_multi_level2D_reference(double* y, const double* w, int M, int N,
                                         const double* h0, const double* h1, int L, int J,
                                         int flag);

namespace bench {
namespace {

constexpr int kLevels = 4;

using DriverFn = void (*)(double*, const double*, int, int, const double*, const double*, int, int,
                          int);

void run_driver(benchmark::State& state, DriverFn driver, int side, int flag) {
  const Data& d = data();
  std::vector<double> y(d.x.size());
  const int L = static_cast<int>(d.h0.size());
  for (auto _ : state) {
    driver(y.data(), d.x.data(), side, side, d.h0.data(), d.h1.data(), L, kLevels, flag);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.x.size() * sizeof(double)));
}

void run_plugin(benchmark::State& state, const std::string& path, int side, int flag) {
  time_wavelet_plugin(state, path, side, side, kLevels, flag);
}

void register_transform(const std::string& name, DriverFn fast, DriverFn plain, int side) {
  for (int flag = 0; flag < 3; ++flag) {
    const std::string suffix = "/flag:" + std::to_string(flag);
    benchmark::RegisterBenchmark((name + "/plugin" + suffix).c_str(), [=](benchmark::State& s) {
      run_plugin(s, std::string(PLUGIN_DIR) + "/" + name + ".so", side, flag);
    });
    benchmark::RegisterBenchmark((name + "/plugin_plain" + suffix).c_str(), [=](benchmark::State& s) {
      run_plugin(s, std::string(PLUGIN_DIR) + "/" + name + "_reference.so", side, flag);
    });
    benchmark::RegisterBenchmark((name + "/driver_fast" + suffix).c_str(),
                                 [=](benchmark::State& s) { run_driver(s, fast, side, flag); });
    benchmark::RegisterBenchmark((name + "/driver_plain" + suffix).c_str(),
                                 [=](benchmark::State& s) { run_driver(s, plain, side, flag); });
  }
}

}  // namespace

void register_image_benchmarks() {
  const auto count = static_cast<std::int64_t>(data().x.size());
  const auto side = static_cast<std::int64_t>(std::llround(std::sqrt(static_cast<double>(count))));
  if (side * side != count || side % (1 << kLevels) != 0) return;
  register_transform("dyx2", wavelet_multi_level2D, wavelet_multi_level2D_reference,
                     static_cast<int>(side));
  register_transform("idyx2", inv_wavelet_multi_level2D, inv_wavelet_multi_level2D_reference,
                     static_cast<int>(side));
}

}  // namespace bench
