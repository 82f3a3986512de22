// The literal spread adjoint (reference/adjoint_level.h): the spread into a
// scratch of n + L − 1 doubles, then its fold-back (spread_entries.h).
#include "adjoint_level.h"

#include <cstddef>
#include <cstdint>

#include "kernels/wavelet1d/spread_entries.h"

namespace adyx_level {

void adj_wavelet_one_level(double* y, const double* c, int n, const double* h0, const double* h1,
                           int L, int flag, const WorkMemory& memory) {
  if (n <= 0) return;
  const std::int64_t h = n / 2;
  if (h == 0) {  // a single sample: no coefficient reaches it
    y[0] = 0.0;
    return;
  }
  const std::int64_t taps = std::max(L, 0);
  const double* a = c;
  const double* d = c + h;
  // The coefficients stand for the analysis outputs 0 … 2h − 1, whose windows
  // cover 2h + L − 2 positions; the scratch has one entry more, which no term
  // reaches.
  const std::int64_t m = 2 * h + taps - 1;
  auto* scratch = memory.zeroed_array<double>(static_cast<std::size_t>(m));
  for (std::int64_t j = 0; j < m; ++j) scratch[j] = spread_entry(a, d, h0, h1, taps, h, m, j);
  fold_back(y, n, taps, m, flag, [scratch](std::int64_t j) { return scratch[j]; });
  memory.release(scratch);
}

}  // namespace adyx_level
