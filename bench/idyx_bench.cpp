// The inverse 1-D transform over 10 levels: the plug-in as a host calls it,
// its test build over the literal levels and the copying driver (its plain
// path), and the two drivers alone (the plug-in's source linked in with its
// entry renamed), with the result allocated before timing; the drivers'
// scratch is allocated inside, as the plug-in does. The signal serves as the
// coefficients.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_data.h"
#include "benchmarks.h"
#include "plugin_calls.h"
#include "host/own/host.h"

// The drivers of plugins/idyx.cpp.
void inv_wavelet_multi_level(double* y, const double* x, int n, const double* h0,
                             const double* h1, int L, int J, int flag);
void inv_wavelet_multi_level_reference(double* y, const double* x, int n, const double* h0,
                                       const double* h1, int L, int J, int flag);

namespace bench {
namespace {

constexpr int kLevels = 10;

using DriverFn = void (*)(double*, const double*, int, const double*, const double*, int, int,
                          int);

void run_driver(benchmark::State& state, DriverFn driver, int flag) {
  const Data& d = data();
  const int n = static_cast<int>(d.x.size());
  const int L = static_cast<int>(d.h0.size());
  std::vector<double> y(d.x.size());
  for (auto _ : state) {
    driver(y.data(), d.x.data(), n, d.h0.data(), d.h1.data(), L, kLevels, flag);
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
      run_plugin(s, std::string(PLUGIN_DIR) + "/idyx_reference.so", flag);
    });
    benchmark::RegisterBenchmark(("idyx/driver_fast" + suffix).c_str(),
                                 [flag](benchmark::State& s) { run_driver(s, inv_wavelet_multi_level, flag); });
    benchmark::RegisterBenchmark(("idyx/driver_plain" + suffix).c_str(), [flag](benchmark::State& s) {
      run_driver(s, inv_wavelet_multi_level_reference, flag);
    });
  }
}

}  // namespace bench
