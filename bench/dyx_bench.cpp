// The forward 1-D transform over 10 levels: the plug-in as a host calls it,
// the same plug-in built over the literal kernel (its plain path), and the
// multi-level driver alone over either kernel with every buffer allocated
// before timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_data.h"
#include "benchmarks.h"
#include "plugin_calls.h"
#include "host/own/host.h"
#include "kernels/dyx_level.h"

namespace bench {
namespace {

constexpr int kLevels = 10;

using LevelFn = void (*)(double*, const double*, int, const double*, const double*, int, int);

// The plug-in's driver, finest level first, each level reading the
// approximation the previous one left at the front of y.
void multi_level(LevelFn level, double* y, double* scratch, const double* x, int n,
                 const double* h0, const double* h1, int L, int J, int flag) {
  int m = n;
  for (int j = 0; j < J; ++j) {
    level(y, j == 0 ? x : scratch, m, h0, h1, L, flag);
    m >>= 1;
    if (j + 1 < J) std::copy(y, y + m, scratch);
  }
}

void run_driver(benchmark::State& state, LevelFn level, int flag) {
  const Data& d = data();
  const int n = static_cast<int>(d.x.size());
  const int L = static_cast<int>(d.h0.size());
  std::vector<double> y(d.x.size()), scratch(d.x.size() / 2);
  for (auto _ : state) {
    multi_level(level, y.data(), scratch.data(), d.x.data(), n, d.h0.data(), d.h1.data(), L,
                kLevels, flag);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.x.size() * sizeof(double)));
}

// The plug-in at path on the data as a column.
void run_plugin(benchmark::State& state, const std::string& path, int flag) {
  time_wavelet_plugin(state, path, data().x.size(), 1, kLevels, flag);
}

}  // namespace

void register_dyx_benchmarks() {
  for (int flag = 0; flag < 3; ++flag) {
    const std::string suffix = "/flag:" + std::to_string(flag);
    benchmark::RegisterBenchmark(("dyx/plugin" + suffix).c_str(), [flag](benchmark::State& s) {
      run_plugin(s, std::string(PLUGIN_DIR) + "/dyx.so", flag);
    });
    benchmark::RegisterBenchmark(("dyx/plugin_plain" + suffix).c_str(), [flag](benchmark::State& s) {
      run_plugin(s, std::string(PLAIN_PLUGIN_DIR) + "/dyx.so", flag);
    });
    benchmark::RegisterBenchmark(("dyx/driver_fast" + suffix).c_str(),
                                 [flag](benchmark::State& s) { run_driver(s, wavelet_one_level, flag); });
    benchmark::RegisterBenchmark(("dyx/driver_plain" + suffix).c_str(),
                                 [flag](benchmark::State& s) { run_driver(s, wavelet_one_level_reference, flag); });
  }
}

}  // namespace bench
