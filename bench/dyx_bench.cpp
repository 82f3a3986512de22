// The forward 1-D transform over 10 levels on the data as a signal: the
// plug-in as a host calls it beside its test build over the literal levels
// (its plain path), and the two drivers alone (driver_cases.h).
#include "bench_data.h"
#include "benchmarks.h"
#include "driver_cases.h"

// The drivers of plugins/dyx.cpp, linked in with its entry renamed.
void wavelet_multi_level(double* y, const double* x, int n, const double* h0, const double* h1,
                         int L, int J, int flag);
void wavelet_multi_level_reference(double* y, const double* x, int n, const double* h0,
                                   const double* h1, int L, int J, int flag);

namespace bench {

void register_dyx_benchmarks() {
  register_driver_cases("dyx", static_cast<int>(data().x.size()), 1, 10,
                        signal_driver(wavelet_multi_level),
                        signal_driver(wavelet_multi_level_reference));
}

}  // namespace bench
