// The inverse 1-D transform over 10 levels on the data as coefficients: the
// plug-in as a host calls it beside its test build over the literal levels
// and the copying driver (its plain path), and the two drivers alone
// (driver_cases.h).
#include "bench_data.h"
#include "benchmarks.h"
#include "driver_cases.h"
#include "reference/drivers.h"

namespace bench {

void register_idyx_benchmarks() {
  register_signal_driver_cases<inv_wavelet_multi_level, inv_wavelet_multi_level_for_target>(
      "idyx", static_cast<int>(data().x.size()), 10);
}

}  // namespace bench
