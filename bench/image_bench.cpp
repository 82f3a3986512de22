// The 2-D transforms over 4 levels on the data read as a square image, column
// by column (compare_peers.py hands over 2048 × 2048): dyx2 and idyx2 as a
// host calls them, their test builds that gather every row through the
// literal levels (the plain path), and the drivers alone, fast and
// straightforward, with the result allocated before timing (driver_cases.h).
// A call through the host includes creating its zero-filled result, which
// for an image this size costs more than the transform; the driver cases
// show the transform itself beside a copy of the same bytes.
#include <cmath>
#include <cstdint>

#include "bench_data.h"
#include "benchmarks.h"
#include "driver_cases.h"
#include "reference/drivers.h"

namespace bench {

void register_image_benchmarks() {
  constexpr int kLevels = 4;
  const auto count = static_cast<std::int64_t>(data().x.size());
  const auto side = static_cast<std::int64_t>(std::llround(std::sqrt(static_cast<double>(count))));
  if (side * side != count || side % (1 << kLevels) != 0) return;
  const int M = static_cast<int>(side);
  register_image_driver_cases<wavelet_multi_level2D, wavelet_multi_level2D_for_target>("dyx2", M, M,
                                                                                     kLevels);
  register_image_driver_cases<inv_wavelet_multi_level2D, inv_wavelet_multi_level2D_for_target>(
      "idyx2", M, M, kLevels);
}

}  // namespace bench
