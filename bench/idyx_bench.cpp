// The inverse 1-D transform over 10 levels: the plug-in as a host calls it,
// the same plug-in built over the literal kernel (its plain path), and the
// multi-level driver alone over either kernel with every buffer allocated
// before timing. The signal serves as the coefficients.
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

// The plug-in's driver, coarsest level first: each level rebuilds at the
// front of y the approximation that the next one combines with its details.
void inverse_multi_level(LevelFn level, double* y, double* scratch, const double* x, int n,
                         const double* h0, const double* h1, int L, int J, int flag) {
  int m = n >> J;
  for (int k = J - 1; k >= 0; --k) {
    m <<= 1;
    level(y, k == J - 1 ? x : scratch, m, h0, h1, L, flag);
    if (k > 0) {
      std::copy(y, y + m, scratch);
      std::copy(x + m, x + 2 * static_cast<std::ptrdiff_t>(m), scratch + m);
    }
  }
}

void run_driver(benchmark::State& state, LevelFn level, int flag) {
  const Data& d = data();
  const int n = static_cast<int>(d.x.size());
  const int L = static_cast<int>(d.h0.size());
  std::vector<double> y(d.x.size()), scratch(d.x.size());
  for (auto _ : state) {
    inverse_multi_level(level, y.data(), scratch.data(), d.x.data(), n, d.h0.data(), d.h1.data(),
                        L, kLevels, flag);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.x.size() * sizeof(double)));
}

// The plug-in at path on the data as a column.
void run_plugin(benchmark::State& state, const std::string& path, int flag) {
  time_wavelet_plugin(state, path, data().x.size(), 1, kLevels, flag);
}

}  // namespace

void register_idyx_benchmarks() {
  for (int flag = 0; flag < 3; ++flag) {
    const std::string suffix = "/flag:" + std::to_string(flag);
    benchmark::RegisterBenchmark(("idyx/plugin" + suffix).c_str(), [flag](benchmark::State& s) {
      run_plugin(s, std::string(PLUGIN_DIR) + "/idyx.so", flag);
    });
    benchmark::RegisterBenchmark(("idyx/plugin_plain" + suffix).c_str(), [flag](benchmark::State& s) {
      run_plugin(s, std::string(PLAIN_PLUGIN_DIR) + "/idyx.so", flag);
    });
    benchmark::RegisterBenchmark(("idyx/driver_fast" + suffix).c_str(),
                                 [flag](benchmark::State& s) { run_driver(s, inv_wavelet_one_level, flag); });
    benchmark::RegisterBenchmark(("idyx/driver_plain" + suffix).c_str(), [flag](benchmark::State& s) {
      run_driver(s, inv_wavelet_one_level_reference, flag);
    });
  }
}

}  // namespace bench
