// One level of the synthesis filter bank.
//
//   output[t] = Σ_{m = L−1 … 0, t + ⌊L/2⌋ − 1 − m even} (h0[m]·A(p) + h1[m]·D(p)),
//               p = (t + ⌊L/2⌋ − 1 − m) / 2
//
// with h = n/2 approximation coefficients a = input[0 … h−1] and detail
// coefficients d = input[h … 2h−1], and (A(p), D(p)) their fold at position p
// (coefficient_fold.h). Terms are taken for m from L−1 down to 0; each term's
// two products are summed first and then added to the running sum, which
// starts at 0.0. That order is part of the result.
//
// The literal loop (inv_wavelet_one_level, inv_wavelet_one_level_gen, in the
// reference library) makes one fold per term (synthesis_output.h); the fast
// form here computes the few outputs whose terms reach past either end of
// the coefficients by that same per-term rule and every other output by a
// branch-free loop vectorised across outputs. Outputs of one
// parity all take the same taps: for t = 2u + q the terms are
//   a[u + base_q + g]·h0[L−1−j] + d[u + base_q + g]·h1[L−1−j],  j = j0_q + 2g,
// so the even and the odd outputs are computed as two sets, each reading the
// coefficients contiguously, and interleaved on the way out (for filters of
// up to 16 taps both sets in one pass, sharing the loads). Both forms add
// each output's terms in the same order, so they agree bit for bit.
#include <algorithm>
#include <cstdint>

#include "coefficient_fold.h"
#include "synthesis_level.h"
#include "../simd/fixed_length.h"
#include "in_place_level.h"
#include "pair_interior.h"
#include "../simd/simd_dispatch.h"
#include "../simd/stream_prefetch.h"
#include "../simd/tap_groups.h"
#include "synthesis_output.h"
#include "synthesis_taps.h"

namespace {

using std::int64_t;
using wavelet::ParityTaps;

// Adds terms g0 … g0 + G − 1 to the running sums acc[u] of nb outputs of one
// parity; a and d point at the coefficients of term 0 of output 0. The first
// group starts the sums from 0.0, as the literal loop does.
template <int G, bool kFirst>
TOOLBOX_INLINE_BODY void add_term_group(double* TOOLBOX_RESTRICT acc, const double* TOOLBOX_RESTRICT a,
                                        const double* TOOLBOX_RESTRICT d, int64_t nb,
                                        const double* h0, const double* h1, int64_t L,
                                        int64_t first_tap, int64_t g0) {
  double t0[G], t1[G];
  for (int g = 0; g < G; ++g) {
    const int64_t m = L - 1 - (first_tap + 2 * (g0 + g));
    t0[g] = h0[m];
    t1[g] = h1[m];
  }
  const double* ag = a + g0;
  const double* dg = d + g0;
  for (int64_t u = 0; u < nb; ++u) {
    double sum = kFirst ? 0.0 : acc[u];
    for (int g = 0; g < G; ++g) sum = sum + (ag[u + g] * t0[g] + dg[u + g] * t1[g]);
    acc[u] = sum;
  }
}

// Short filters: both parities in one pass over the outputs, with every tap
// in a register and each coefficient loaded once for the terms of both
// parities that use it. Everything about the terms' placement is fixed by L.
template <int L>
TOOLBOX_INLINE_BODY void short_filter_body(double* TOOLBOX_RESTRICT output,
                                           const double* TOOLBOX_RESTRICT a,
                                           const double* TOOLBOX_RESTRICT d, int64_t count,
                                           const double* h0, const double* h1) {
  using F = wavelet::ShortFilter<L>;
  const wavelet::ShortFilterTaps<L> taps(h0, h1);
  if constexpr (F::odd_then_even) {
    // Outputs 2u + 1 and 2u + 2 read the same window, so the loop takes them
    // together and loads one coefficient of each sequence fewer per step: with
    // the coefficients coming from the outer cache levels the extra loads,
    // most of them split across two lines, cost the 8-tap level about a fifth.
    // The first and last outputs of the run are left over, each on its own.
    if (count == 0) return;
    constexpr int R = F::shared_span;
    const double* aw = a + F::base(1);
    const double* dw = d + F::base(1);
    output[0] = taps.even_from(a + F::base(0), d + F::base(0));
    stream_prefetch::for_each(aw, dw, count - 1, [&](int64_t u) TOOLBOX_INLINE_LAMBDA {
      double A[R], D[R];
      for (int k = 0; k < R; ++k) {
        A[k] = aw[u + k];
        D[k] = dw[u + k];
      }
      output[2 * u + 1] = taps.odd_from(A, D);
      output[2 * u + 2] = taps.even_from(A, D);
    });
    output[2 * count - 1] = taps.odd_from(aw + (count - 1), dw + (count - 1));
    return;
  }
  constexpr int R = F::span;
  const double* aw = a + F::low;
  const double* dw = d + F::low;
  stream_prefetch::for_each(aw, dw, count, [&](int64_t u) TOOLBOX_INLINE_LAMBDA {
    double A[R], D[R];
    for (int k = 0; k < R; ++k) {
      A[k] = aw[u + k];
      D[k] = dw[u + k];
    }
    output[2 * u] = taps.even(A, D);
    output[2 * u + 1] = taps.odd(A, D);
  });
}

// Outputs 2u and 2u + 1 for the count consecutive u from u0, all of whose
// terms lie inside the coefficients: output points at output 2·u0, a and d at
// coefficient u0 of each sequence.
TOOLBOX_INLINE_BODY void interior_body(double* output, const double* a, const double* d,
                                       int64_t count, const double* h0, const double* h1,
                                       int64_t L, const ParityTaps* taps) {
  const auto short_filter = [&](auto length) TOOLBOX_INLINE_LAMBDA {
    short_filter_body<decltype(length)::value>(output, a, d, count, h0, h1);
  };
  // Longer filters: the even and the odd outputs, each parity's terms from
  // a and d at its base on.
  pair_interior::run(output, count, L, short_filter,
                     [&](double* acc, int64_t b, int64_t nb, auto q) TOOLBOX_INLINE_LAMBDA {
    const ParityTaps& t = taps[decltype(q)::value];
    pair_interior::sums(acc, nb, t.count, [&](auto size, auto first, int64_t g0)
                                              TOOLBOX_INLINE_LAMBDA {
      add_term_group<decltype(size)::value, decltype(first)::value>(
          acc, a + b + t.base, d + b + t.base, nb, h0, h1, L, t.first_tap, g0);
    });
  });
}

using InteriorFn = void (*)(double*, const double*, const double*, int64_t, const double*,
                            const double*, int64_t, const ParityTaps*);

TOOLBOX_PER_TARGET(interior, interior_body,
                   (double* output, const double* a, const double* d, int64_t count,
                    const double* h0, const double* h1, int64_t L, const ParityTaps* taps),
                   (output, a, d, count, h0, h1, L, taps))

// Pairs (2u, 2u + 1) with lo ≤ u < hi read coefficients inside 0 … h−1
// only, for both parities; none without coefficients or taps.
struct Placement {
  ParityTaps taps[2];
  int64_t lo, hi;
};
Placement placement(int n, int L) {
  Placement p{{wavelet::parity_taps(L, 0), wavelet::parity_taps(L, 1)}, 0, 0};
  if (n / 2 == 0 || L <= 0) return p;
  const wavelet::InteriorPairs pairs = wavelet::interior_pairs(p.taps, n);
  p.lo = pairs.lo;
  p.hi = pairs.hi;
  return p;
}

// Every output outside the interior pairs.
void edge_outputs(double* output, const double* a, const double* d, int n, const double* h0,
                  const double* h1, int L, int flag, bool swapped_whole_point,
                  const Placement& p) {
  const int64_t h = n / 2;
  if (h == 0 || L <= 0) {
    std::fill(output, output + n, 0.0);
    return;
  }
  for (int64_t t = 0; t < 2 * p.lo && t < n; ++t)
    output[t] = wavelet::literal_synthesis_output(a, d, h, h0, h1, L, flag, swapped_whole_point, t);
  for (int64_t t = 2 * p.hi; t < n; ++t)
    output[t] = wavelet::literal_synthesis_output(a, d, h, h0, h1, L, flag, swapped_whole_point, t);
}

// a and d are the two halves of the input, wherever they lie.
void synthesis_level(InteriorFn interior, double* output, const double* a, const double* d, int n,
                     const double* h0, const double* h1, int L, int flag, bool swapped_whole_point) {
  const Placement p = placement(n, L);
  // The interior first: the boundary outputs' terms fold to the far end of
  // the coefficients, which the interior loop has brought into cache by then.
  if (p.hi > p.lo) interior(output + 2 * p.lo, a + p.lo, d + p.lo, p.hi - p.lo, h0, h1, L, p.taps);
  edge_outputs(output, a, d, n, h0, h1, L, flag, swapped_whole_point, p);
}

// The level over one buffer (in_place_level.h): pair k of the interior is
// the pair u = lo + k, whose terms read from coefficient u + base on.
bool synthesis_level_in_place(InteriorFn interior, double* buffer, const double* d, int n,
                              const double* h0, const double* h1, int L, int flag) {
  const int64_t h = n / 2;
  if (n % 2 != 0) return false;
  if (h == 0 || L <= 0) {
    std::fill(buffer, buffer + n, 0.0);
    return true;
  }
  const double* a = buffer + h;
  const ParityTaps taps[2] = {wavelet::parity_taps(L, 0), wavelet::parity_taps(L, 1)};
  const wavelet::InteriorPairs pairs = wavelet::interior_pairs(taps, n);
  const int64_t lo = std::min(pairs.lo, h);
  const int64_t hi = std::max(lo, std::min(pairs.hi, h));
  return in_place::run_level(
      buffer, n, 2 * lo, 2 * hi, lo + wavelet::lowest_base(taps),
      [&](double* held) {
        in_place::hold_edges(held, n, 2 * lo, 2 * hi, [&](int64_t t) {
          return wavelet::literal_synthesis_output(a, d, h, h0, h1, L, flag, false, t);
        });
      },
      [&](double* out, int64_t k, int64_t count) {
        interior(out, a + lo + k, d + lo + k, count, h0, h1, L, taps);
      });
}

}  // namespace

void inv_wavelet_one_level_for_target(simd::Target target, double* output, const double* input,
                                      int n, const double* h0, const double* h1, int L, int flag) {
  synthesis_level(interior_for(target), output, input, input + n / 2, n, h0, h1, L, flag, false);
}

void inv_wavelet_one_level_gen_for_target(simd::Target target, double* output,
                                          const double* input, int n, const double* h0,
                                          const double* h1, int L, int flag, int fold_selector) {
  synthesis_level(interior_for(target), output, input, input + n / 2, n, h0, h1, L, flag,
                  fold_selector == 1);
}

void inv_wavelet_one_level_split_for_target(simd::Target target, double* output,
                                            const double* approximation, const double* detail,
                                            int n, const double* h0, const double* h1, int L,
                                            int flag) {
  synthesis_level(interior_for(target), output, approximation, detail, n, h0, h1, L, flag, false);
}

bool inv_wavelet_one_level_in_place_for_target(simd::Target target, double* buffer,
                                               const double* detail, int n, const double* h0,
                                               const double* h1, int L, int flag) {
  return synthesis_level_in_place(interior_for(target), buffer, detail, n, h0, h1, L, flag);
}

level_parts::Interior inv_wavelet_one_level_interior(int n, int L) {
  const Placement p = placement(n, L);
  return {2 * p.lo, p.hi - p.lo};
}

void inv_wavelet_one_level_edges(double* output, const double* approximation,
                                 const double* detail, int n, const double* h0, const double* h1,
                                 int L, int flag) {
  edge_outputs(output, approximation, detail, n, h0, h1, L, flag, false, placement(n, L));
}

void inv_wavelet_one_level_pairs_for_target(simd::Target target, double* output,
                                            const double* approximation, const double* detail,
                                            int n, const double* h0, const double* h1, int L,
                                            std::int64_t begin, std::int64_t end) {
  const Placement p = placement(n, L);
  const int64_t u = p.lo + begin;
  if (end > begin)
    interior_for(target)(output + 2 * u, approximation + u, detail + u, end - begin, h0, h1, L,
                         p.taps);
}
