// The forward 1-D transform over 10 levels on the data as a signal: the
// plug-in as a host calls it beside its test build over the literal levels
// (its plain path), and the two drivers alone (driver_cases.h).
#include "bench_data.h"
#include "benchmarks.h"
#include "driver_cases.h"
#include "reference/drivers.h"

namespace bench {

void register_dyx_benchmarks() {
  register_signal_driver_cases<wavelet_multi_level, wavelet_multi_level_for_target>(
      "dyx", static_cast<int>(data().x.size()), 10);
}

}  // namespace bench
