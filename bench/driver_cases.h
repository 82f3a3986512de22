// The cases of a wavelet plug-in that has a fast and a straightforward
// driver: the plug-in as a host calls it beside its test build over the
// literal levels (build/own/<name>_reference.so, the plain path), and the two
// drivers alone (drivers/drivers.h), with the result allocated before timing.
// A driver's own scratch comes from the host's memory inside the timing, as
// in the plug-in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drivers/drivers.h"
#include "gateway/host_memory.h"

namespace waveletops {

namespace bench {

// y = driver(data) over an M × N matrix (a 1-D driver sees N = 1).
// threads: the workers the fast driver may use (the plain one ignores it).
using DriverFn = std::function<void(double* y, const double* data, int M, int N, const double* h0,
                                    const double* h1, int L, int J, int flag, int threads)>;

// The thread counts of the threads axis: 1, 2, 4, 8 and every core this
// process may run on, those up to that count.
std::vector<int> thread_axis();

// name/driver_fast, name/driver_plain, name/plugin and name/plugin_plain for
// flags 0 … 2, on the benchmark data as an M × N matrix over J levels, and
// name/driver_fast/threads:T/flag:0 for every T of the threads axis.
void register_driver_cases(const std::string& name, int M, int N, int J, const DriverFn& fast,
                           const DriverFn& plain);

// The cases of a 2-D driver of drivers/drivers.h on an M × N image: the fast
// form on the widest target, both on the host's memory.
template <ImageDriver PlainDriver, ImageDriverForTarget FastDriver>
void register_image_driver_cases(const std::string& name, int M, int N, int J) {
  register_driver_cases(
      name, M, N, J,
      [](double* y, const double* d, int m, int n, const double* h0, const double* h1, int L,
         int levels, int flag, int threads) {
        FastDriver(simd::best(), y, d, m, n, h0, h1, L, levels, flag, host_memory(), {threads});
      },
      [](double* y, const double* d, int m, int n, const double* h0, const double* h1, int L,
         int levels, int flag,
         int) { PlainDriver(y, d, m, n, h0, h1, L, levels, flag, host_memory()); });
}

// The same for a 1-D driver on n samples.
template <SignalDriver PlainDriver, SignalDriverForTarget FastDriver>
void register_signal_driver_cases(const std::string& name, int n, int J) {
  register_driver_cases(
      name, n, 1, J,
      [](double* y, const double* d, int m, int, const double* h0, const double* h1, int L,
         int levels, int flag, int threads) {
        FastDriver(simd::best(), y, d, m, h0, h1, L, levels, flag, host_memory(), {threads});
      },
      [](double* y, const double* d, int m, int, const double* h0, const double* h1, int L,
         int levels, int flag,
         int) { PlainDriver(y, d, m, h0, h1, L, levels, flag, host_memory()); });
}

}  // namespace bench

}  // namespace waveletops
