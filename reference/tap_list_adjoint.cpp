// The literal tap-list adjoint (reference/tap_list_adjoint.h), sample by
// sample: head and tail samples by their tap lists (tap_list_samples.h), the
// interior samples by every second tap.
#include "tap_list_adjoint.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "adjoint_level.h"
#include "kernels/wavelet1d/extension.h"
#include "kernels/wavelet1d/filter_taps.h"
#include "kernels/wavelet1d/tap_list_samples.h"

namespace adyx_level_mod {

namespace {

// An interior sample. The two parities keep their own order of additions.
double interior_sample(const Level& v, std::int64_t i) {
  const std::int64_t c0 = (i - v.H + 1) / 2;
  const std::int64_t r = (i + v.H) % 2;
  double y = 0.0;
  for (std::int64_t p = 0; 2 * p + r < v.taps; ++p) {
    const std::int64_t t = 2 * p + r;
    const std::int64_t q = c0 + p;
    if (r == 1) {
      y = (v.h0[t] * v.a[q] + v.h1[t] * v.d[q]) + y;
    } else {
      y = (y + v.h0[t] * v.a[q]) + v.h1[t] * v.d[q];
    }
  }
  return y;
}

}  // namespace

void adj_wavelet_one_level(double* y, const double* c, int n, const double* h0, const double* h1,
                           int L, int flag, const WorkMemory& memory) {
  // The periodic extension has no tap lists. Lengths outside the kernel's
  // contract (odd, or below 2) take the spread and fold-back too, which
  // defines the transpose for them and stays within the buffers.
  if (flag == wavelet::kPeriodic || n < 2 || n % 2 != 0) {
    adyx_level::adj_wavelet_one_level(y, c, n, h0, h1, L, flag, memory);
    return;
  }
  const std::int64_t h = n / 2;
  const ListedLevel listed(c, c + h, h0, h1, n, L, flag, memory);
  const Level& v = listed.level();
  for (std::int64_t i = 0; i < n; ++i) {
    if (i <= v.H && i < h) {
      y[i] = head_sample(v, static_cast<int>(i));
    } else if (i < n - 1 - v.H) {
      y[i] = interior_sample(v, i);
    } else {
      y[i] = tail_sample(v, static_cast<int>(i));
    }
  }
}

}  // namespace adyx_level_mod
