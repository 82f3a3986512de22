// The tap-list adjoint. Row i of the transpose of the analysis is
//   y[i] = Σ_q S0(i, 2q)·a[q] + S1(i, 2q)·d[q],
// where S0 and S1 add up the taps of h0 and h1 through which sample i enters
// coefficient pair q. With H = ⌊L/2⌋ the analysis reads sample i through tap
// t of pair q at position 2q + H − t. Three kinds of sample:
//   head (i ≤ H, i < h) and tail (the rest near the end): the pairs that can
//     reach i through the extension are walked one by one, and filter_taps
//     names the taps of each;
//   interior (H < i < n − 1 − H): no extended position folds onto i, so pair
//     q uses only the tap t = 2q + H − i, that is every second tap starting
//     at r = (i + H) mod 2, for the pairs c0, c0 + 1, … with c0 = ⌈(i − H)/2⌉.
#include "adyx_level_mod.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "../host/mex_api.h"
#include "extension.h"
#include "filter_taps.h"

namespace adyx_level_mod {

namespace {

struct Level {
  const double* a;
  const double* d;
  const double* h0;
  const double* h1;
  std::int64_t n;
  int H;
  int taps;
  int flag;
  int* list;
};

// y[i] ← y[i] + (S0·a[k/2] + S1·d[k/2]) for the taps listed for pair k/2.
double add_listed_pair(const Level& v, int i, std::int64_t k, double y) {
  const int count = filter_taps(v.list, v.H, static_cast<int>(v.n), i, static_cast<int>(k),
                                v.flag, v.taps);
  double s0 = 0.0, s1 = 0.0;
  for (int e = 0; e < count; ++e) {
    s0 = s0 + v.h0[v.list[e]];
    s1 = s1 + v.h1[v.list[e]];
  }
  return y + (s0 * v.a[k / 2] + s1 * v.d[k / 2]);
}

// A head sample: the pairs 0, 1, … whose windows can reach the first samples
// directly or through the extension.
double head_sample(const Level& v, int i) {
  double y = 0.0;
  const std::int64_t last = std::min<std::int64_t>(v.taps, v.n - 2);
  for (std::int64_t k = 0; k <= last; k += 2) y = add_listed_pair(v, i, k, y);
  return y;
}

// A tail sample: the pairs h − 1, h − 2, … likewise from the other end.
double tail_sample(const Level& v, int i) {
  double y = 0.0;
  const std::int64_t lowest = v.n - 2 - std::min<std::int64_t>(v.taps, v.n - 1);
  for (std::int64_t k = v.n - 2; k >= lowest; k -= 2) y = add_listed_pair(v, i, k, y);
  return y;
}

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

void adj_wavelet_one_level(double* y, const double* c, int n, const double* h0,
                           const double* h1, int L, int flag) {
  // The periodic extension has no tap lists. Lengths outside the kernel's
  // contract (odd, or below 2) take the spread and fold-back too, which
  // defines the transpose for them and stays within the buffers.
  if (flag == wavelet::kPeriodic || n < 2 || n % 2 != 0) {
    adyx_level::adj_wavelet_one_level(y, c, n, h0, h1, L, flag);
    return;
  }
  const int taps = std::max(L, 0);
  const std::int64_t h = n / 2;
  Level v{c, c + h, h0, h1, n, taps / 2, taps, flag, nullptr};
  v.list = static_cast<int*>(mxCalloc(static_cast<std::size_t>(filter_tap_room(taps)), sizeof(int)));
  for (std::int64_t i = 0; i < n; ++i) {
    if (i <= v.H && i < h) {
      y[i] = head_sample(v, static_cast<int>(i));
    } else if (i < n - 1 - v.H) {
      y[i] = interior_sample(v, i);
    } else {
      y[i] = tail_sample(v, static_cast<int>(i));
    }
  }
  mxFree(v.list);
}

}  // namespace adyx_level_mod
