/*
 * Turns a pair of drivers into named benchmark cases. Registration builds the names and captures
 * the parameters; the shared data is fetched only when a case runs. Driver cases go through
 * run_driver, while plug-in cases pass a library path to time_wavelet_plugin.
 */
#include "driver_cases.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_data.h"
#include "gateway/threads.h"
#include "plugin_calls.h"

namespace waveletops {

namespace bench {
namespace {

// M × N should equal the sample count, since y is sized from x and not from M and N.
void run_driver(benchmark::State& state, const DriverFn& driver, int M, int N, int J, int flag,
                int threads = 1) {
  const Data& d = data();
  std::vector<double> y(d.x.size());
  const int L = static_cast<int>(d.h0.size());
  for (auto _ : state) {
    driver(y.data(), d.x.data(), M, N, d.h0.data(), d.h1.data(), L, J, flag, threads);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.x.size() * sizeof(double)));
}

}  // namespace

std::vector<int> thread_axis() {
  const int cores = available_cores();
  std::vector<int> axis;
  // The strict comparison keeps the core count from appearing twice: 8 cores give 1, 2, 4, 8 and 6
  // cores give 1, 2, 4, 6.
  for (int t : {1, 2, 4, 8})
    if (t < cores) axis.push_back(t);
  axis.push_back(cores);
  return axis;
}

void register_driver_cases(const std::string& name, int M, int N, int J, const DriverFn& fast,
                           const DriverFn& plain) {
  for (int flag = 0; flag < 3; ++flag) {
    const std::string suffix = "/flag:" + std::to_string(flag);
    // Captures by value, because the case runs after this function has returned and its reference
    // parameters may be gone.
    benchmark::RegisterBenchmark((name + "/driver_fast" + suffix).c_str(),
                                 [=](benchmark::State& s) { run_driver(s, fast, M, N, J, flag); });
    benchmark::RegisterBenchmark((name + "/driver_plain" + suffix).c_str(),
                                 [=](benchmark::State& s) { run_driver(s, plain, M, N, J, flag); });
    // Wall time is used for the threaded cases, as the default CPU time covers the calling thread
    // and would miss work done on others.
    if (flag == 0)
      for (int t : thread_axis())
        benchmark::RegisterBenchmark(
            (name + "/driver_fast/threads:" + std::to_string(t) + suffix).c_str(),
            [=](benchmark::State& s) { run_driver(s, fast, M, N, J, flag, t); })
            ->UseRealTime();
    for (const char* build : {"", "_reference"}) {
      const std::string path = std::string(PLUGIN_DIR) + "/" + name + build + ".so";
      // An empty build string starts with the terminating zero, which selects "/plugin";
      // "_reference" selects "/plugin_plain".
      benchmark::RegisterBenchmark((name + (*build ? "/plugin_plain" : "/plugin") + suffix).c_str(),
                                   [=](benchmark::State& s) {
                                     time_wavelet_plugin(s, path, M, N, J, flag);
                                   });
    }
  }
}

}  // namespace bench

}  // namespace waveletops
