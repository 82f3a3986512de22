// The cases of a wavelet plug-in that has a fast and a straightforward
// driver: the plug-in as a host calls it beside its test build over the
// literal levels (build/own/<name>_reference.so, the plain path), and the two
// drivers alone (drivers/drivers.h), with the result allocated before timing.
// A driver's own scratch comes from the host's memory inside the timing, as
// in the plug-in.
#pragma once

#include <functional>
#include <string>

namespace bench {

// y = driver(data) over an M × N matrix (a 1-D driver sees N = 1).
using DriverFn = std::function<void(double* y, const double* data, int M, int N, const double* h0,
                                    const double* h1, int L, int J, int flag)>;

// A 1-D driver (y, data, n, h0, h1, L, J, flag) as a DriverFn, N ignored.
template <typename SignalDriver>
DriverFn signal_driver(SignalDriver driver) {
  return [driver](double* y, const double* data, int M, int, const double* h0, const double* h1,
                  int L, int J, int flag) { driver(y, data, M, h0, h1, L, J, flag); };
}

// name/driver_fast, name/driver_plain, name/plugin and name/plugin_plain for
// flags 0 … 2, on the benchmark data as an M × N matrix over J levels.
void register_driver_cases(const std::string& name, int M, int N, int J, const DriverFn& fast,
                           const DriverFn& plain);

}  // namespace bench
