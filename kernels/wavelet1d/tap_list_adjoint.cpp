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
//
// The literal form (adj_wavelet_one_level, in the reference library) goes
// sample by sample; the fast form here computes the interior samples by a
// branch-free loop vectorised across samples, two neighbours (one of each tap
// parity) at a time, and the head and tail samples by the same tap lists
// (tap_list_samples.h). Each sample's terms are added in the same
// order in both, so they agree bit for bit.
#include "tap_list_adjoint.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "extension.h"
#include "filter_taps.h"
#include "tap_list_samples.h"
#include "../simd/fixed_length.h"
#include "in_place_level.h"
#include "pair_interior.h"
#include "../simd/simd_dispatch.h"
#include "../simd/stream_prefetch.h"
#include "../simd/tap_groups.h"

namespace adyx_level_mod {

namespace {

using std::int64_t;

// ---- Interior samples, vectorised across pairs of samples -----------------
// Samples H + 1 + 2k and H + 2 + 2k share c0 = k + 1: the first takes the odd
// taps 1, 3, … (r = 1), the second the even taps 0, 2, … (r = 0). out points
// at sample H + 1, a and d at coefficient 1; out[2k] and out[2k + 1] are the
// two samples of pair k.

// Short filters: both samples of a pair in one pass, every tap in a register,
// each coefficient loaded once for both.
template <int L>
TOOLBOX_INLINE_BODY void short_filter_pairs(double* TOOLBOX_RESTRICT out,
                                            const double* TOOLBOX_RESTRICT a,
                                            const double* TOOLBOX_RESTRICT d, int64_t pairs,
                                            const double* h0, const double* h1) {
  constexpr int G0 = (L + 1) / 2, G1 = L / 2;  // even taps, odd taps
  double e0[G0], e1[G0], o0[G1 > 0 ? G1 : 1], o1[G1 > 0 ? G1 : 1];
  for (int p = 0; p < G0; ++p) {
    e0[p] = h0[2 * p];
    e1[p] = h1[2 * p];
  }
  for (int p = 0; p < G1; ++p) {
    o0[p] = h0[2 * p + 1];
    o1[p] = h1[2 * p + 1];
  }
  stream_prefetch::for_each(a, d, pairs, [&](int64_t k) TOOLBOX_INLINE_LAMBDA {
    double odd_taps = 0.0, even_taps = 0.0;
    for (int p = 0; p < G1; ++p) odd_taps = (o0[p] * a[k + p] + o1[p] * d[k + p]) + odd_taps;
    for (int p = 0; p < G0; ++p) even_taps = (even_taps + e0[p] * a[k + p]) + e1[p] * d[k + p];
    out[2 * k] = odd_taps;
    out[2 * k + 1] = even_taps;
  });
}

// Longer filters: the odd-tap and the even-tap samples of a block of pairs
// (pair_interior.h).
template <int G, bool kFirst, bool kOddTaps>
TOOLBOX_INLINE_BODY void add_tap_group(double* TOOLBOX_RESTRICT acc,
                                       const double* TOOLBOX_RESTRICT a,
                                       const double* TOOLBOX_RESTRICT d, int64_t nb,
                                       const double* h0, const double* h1, int64_t p0) {
  double t0[G], t1[G];
  for (int g = 0; g < G; ++g) {
    const int64_t t = 2 * (p0 + g) + (kOddTaps ? 1 : 0);
    t0[g] = h0[t];
    t1[g] = h1[t];
  }
  const double* ag = a + p0;
  const double* dg = d + p0;
  for (int64_t k = 0; k < nb; ++k) {
    double y = kFirst ? 0.0 : acc[k];
    for (int g = 0; g < G; ++g) {
      if (kOddTaps) {
        y = (t0[g] * ag[k + g] + t1[g] * dg[k + g]) + y;
      } else {
        y = (y + t0[g] * ag[k + g]) + t1[g] * dg[k + g];
      }
    }
    acc[k] = y;
  }
}

TOOLBOX_INLINE_BODY void interior_body(double* out, const double* a, const double* d,
                                       int64_t pairs, const double* h0, const double* h1,
                                       int64_t L) {
  const auto short_filter = [&](auto length) TOOLBOX_INLINE_LAMBDA {
    short_filter_pairs<decltype(length)::value>(out, a, d, pairs, h0, h1);
  };
  // A pair's first sample takes the odd taps, its second the even ones.
  pair_interior::run(out, pairs, L, short_filter,
                     [&](double* acc, int64_t b, int64_t nb, auto q) TOOLBOX_INLINE_LAMBDA {
    constexpr bool kOddTaps = decltype(q)::value == 0;
    pair_interior::sums(acc, nb, kOddTaps ? L / 2 : (L + 1) / 2,
                        [&](auto size, auto first, int64_t p0) TOOLBOX_INLINE_LAMBDA {
      add_tap_group<decltype(size)::value, decltype(first)::value, kOddTaps>(acc, a + b, d + b, nb,
                                                                             h0, h1, p0);
    });
  });
}

using InteriorFn = void (*)(double*, const double*, const double*, int64_t, const double*,
                            const double*, int64_t);

TOOLBOX_PER_TARGET(interior, interior_body,
                   (double* out, const double* a, const double* d, int64_t pairs, const double* h0,
                    const double* h1, int64_t L),
                   (out, a, d, pairs, h0, h1, L))

// Sample i outside the interior, by its tap lists.
double edge_sample(const Level& v, int64_t i) {
  return i <= v.H && i < v.n / 2 ? head_sample(v, static_cast<int>(i))
                                 : tail_sample(v, static_cast<int>(i));
}

// The interior samples H < i < n − 1 − H, an even count: [first, end), with
// end = first when there are none.
struct InteriorSamples {
  int64_t first;
  int64_t end;
};
InteriorSamples interior_samples(int64_t n, int H) {
  const int64_t first = H + 1;
  return {first, std::max<int64_t>(first, n - 1 - H)};
}
InteriorSamples interior_samples(const Level& v) { return interior_samples(v.n, v.H); }

// The levels that go by tap lists; the others take the spread and fold-back.
bool by_tap_lists(int n, int flag) { return flag != wavelet::kPeriodic && n >= 2 && n % 2 == 0; }

void tap_list_level(simd::Target target, double* y, const double* a, const double* d, int n,
                    const double* h0, const double* h1, int L, int flag,
                    const WorkMemory& memory) {
  if (!by_tap_lists(n, flag)) {
    adyx_level::adj_wavelet_one_level_split_for_target(target, y, a, d, n, h0, h1, L, flag);
    return;
  }
  adj_wavelet_one_level_edges(y, a, d, n, h0, h1, L, flag, memory);
  adj_wavelet_one_level_pairs_for_target(target, y, a, d, n, h0, h1, L, flag, 0,
                                         adj_wavelet_one_level_interior(n, L, flag).pairs);
}

// The level over one buffer (in_place_level.h): interior pair k reads the
// coefficients from k + 1 on.
bool tap_list_level_in_place(simd::Target target, double* buffer, const double* d, int n,
                             const double* h0, const double* h1, int L, int flag,
                             const WorkMemory& memory) {
  if (!by_tap_lists(n, flag))
    return adyx_level::adj_wavelet_one_level_in_place_for_target(target, buffer, d, n, h0, h1, L,
                                                                 flag);
  const int taps = std::max(L, 0);
  const double* a = buffer + n / 2;
  const ListedLevel listed(a, d, h0, h1, n, L, flag, memory);
  const Level& v = listed.level();
  const InteriorSamples interior_range = interior_samples(v);
  // Without an interior every sample goes by its tap lists.
  const bool none = interior_range.end == interior_range.first;
  const int64_t e0 = none ? n : interior_range.first;
  const int64_t e1 = none ? n : interior_range.end;
  const auto interior = interior_for(target);
  return in_place::run_level(
      buffer, n, e0, e1, 1,
      [&](double* held) {
        in_place::hold_edges(held, n, e0, e1, [&](int64_t i) { return edge_sample(v, i); });
      },
      [&](double* out, int64_t k, int64_t count) {
        interior(out, a + 1 + k, d + 1 + k, count, h0, h1, taps);
      });
}

}  // namespace

void adj_wavelet_one_level_for_target(simd::Target target, double* y, const double* c, int n,
                                      const double* h0, const double* h1, int L, int flag,
                                      const WorkMemory& memory) {
  tap_list_level(target, y, c, c + n / 2, n, h0, h1, L, flag, memory);
}

void adj_wavelet_one_level_split_for_target(simd::Target target, double* y, const double* a,
                                            const double* d, int n, const double* h0,
                                            const double* h1, int L, int flag,
                                            const WorkMemory& memory) {
  tap_list_level(target, y, a, d, n, h0, h1, L, flag, memory);
}

bool adj_wavelet_one_level_in_place_for_target(simd::Target target, double* buffer,
                                               const double* detail, int n, const double* h0,
                                               const double* h1, int L, int flag,
                                               const WorkMemory& memory) {
  return tap_list_level_in_place(target, buffer, detail, n, h0, h1, L, flag, memory);
}

level_parts::Interior adj_wavelet_one_level_interior(int n, int L, int flag) {
  if (!by_tap_lists(n, flag)) return adyx_level::adj_wavelet_one_level_interior(n, L);
  const InteriorSamples s = interior_samples(n, std::max(L, 0) / 2);
  return {s.first, (s.end - s.first) / 2};
}

void adj_wavelet_one_level_edges(double* y, const double* a, const double* d, int n,
                                 const double* h0, const double* h1, int L, int flag,
                                 const WorkMemory& memory) {
  if (!by_tap_lists(n, flag)) {
    adyx_level::adj_wavelet_one_level_edges(y, a, d, n, h0, h1, L, flag);
    return;
  }
  const ListedLevel listed(a, d, h0, h1, n, L, flag, memory);
  const Level& v = listed.level();
  const auto [first, end] = interior_samples(v);
  for (int64_t i = 0; i < std::min<int64_t>(first, n); ++i) y[i] = edge_sample(v, i);
  for (int64_t i = end; i < n; ++i) y[i] = edge_sample(v, i);
}

void adj_wavelet_one_level_pairs_for_target(simd::Target target, double* y, const double* a,
                                            const double* d, int n, const double* h0,
                                            const double* h1, int L, int flag,
                                            std::int64_t begin, std::int64_t end) {
  if (!by_tap_lists(n, flag)) {
    adyx_level::adj_wavelet_one_level_pairs_for_target(target, y, a, d, n, h0, h1, L, begin, end);
    return;
  }
  if (end <= begin) return;
  const int taps = std::max(L, 0);
  const int64_t first = interior_samples(n, taps / 2).first;
  interior_for(target)(y + first + 2 * begin, a + 1 + begin, d + 1 + begin, end - begin, h0, h1,
                       taps);
}

}  // namespace adyx_level_mod
