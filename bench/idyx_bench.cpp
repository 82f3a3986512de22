// The inverse 1-D transform over 10 levels on the data as coefficients: the
// plug-in as a host calls it beside its test build over the literal levels
// and the copying driver (its plain path), and the two drivers alone
// (driver_cases.h).
#include "bench_data.h"
#include "benchmarks.h"
#include "driver_cases.h"
#include "drivers/drivers.h"
#include "gateway/host_memory.h"

namespace bench {

void register_idyx_benchmarks() {
  register_driver_cases(
      "idyx", static_cast<int>(data().x.size()), 1, 10,
      [](double* y, const double* d, int n, int, const double* h0, const double* h1, int L, int J,
         int flag) {
        inv_wavelet_multi_level_for_target(simd::best(), y, d, n, h0, h1, L, J, flag,
                                           host_memory());
      },
      [](double* y, const double* d, int n, int, const double* h0, const double* h1, int L, int J,
         int flag) { inv_wavelet_multi_level(y, d, n, h0, h1, L, J, flag, host_memory()); });
}

}  // namespace bench
