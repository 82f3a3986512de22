// The synthesis level on every row of a block, a strip of rows at a time.
//
// A row holds approximation coefficients a[p] and details d[p], p = 0 … h−1
// (h = n/2). Output 2u + q takes, for g = 0, 1, …, the term
// a[u + base_q + g]·h0[·] + d[u + base_q + g]·h1[·] (synthesis_taps.h); with
// low the lower base, pair u reads no position below u + low. Coefficient
// position p lies in the columns that outputs 2u and 2u + 1 end in, for
// u = (p − low) mod h: a[p] in column 2u, d[p] in column 2u + 1. For each
// strip:
//  1. the outputs with a term outside the coefficients (u < lo or u ≥ hi)
//     are computed from the intact strip by the coefficient fold, into slots;
//  2. the interior pairs are computed in increasing u from whole columns, a
//     few scalar taps times as many columns of the strip at a time; once
//     pair u is in, a[u + low] and d[u + low] are read by no later pair, so
//     outputs 2u and 2u + 1 replace them where they lie: in columns 2u and
//     2u + 1;
//  3. the boundary outputs move from their slots to their columns.
// Each element's terms are added in the order of the 1-D level, starting from
// 0.0, so every row ends exactly as inv_wavelet_one_level would leave it.
#include <algorithm>
#include <cstdint>

#include "kernels/wavelet1d/coefficient_fold.h"
#include "synthesis_rows.h"
#include "kernels/simd/fixed_length.h"
#include "kernels/simd/loop_hints.h"
#include "kernels/simd/simd_dispatch.h"
#include "row_pass_frame.h"
#include "strip_columns.h"
#include "kernels/simd/tap_groups.h"
#include "kernels/wavelet1d/synthesis_taps.h"

namespace waveletops {

namespace {

using std::int64_t;
using strip::Slots;
using strip::Strip;
using wavelet::ParityTaps;

struct Geometry {
  int64_t n;
  int64_t h;
  ParityTaps taps[2];
  int64_t lo;  // interior pairs lo … hi − 1
  int64_t hi;
  int64_t low;  // the lowest position pair u reads, minus u
  // Boundary output b waits in slot b.
  int64_t boundary_slots() const;
  int64_t slot_column(int64_t k) const;
};

Geometry geometry(int64_t n, int64_t L) {
  Geometry g{n, n / 2, {wavelet::parity_taps(L, 0), wavelet::parity_taps(L, 1)}, 0, 0, 0};
  const wavelet::InteriorPairs pairs = wavelet::interior_pairs(g.taps, n);
  g.lo = pairs.lo;
  g.hi = pairs.hi;
  g.low = wavelet::lowest_base(g.taps);
  return g;
}

// The column of a[p] (detail false) or d[p] (detail true) in every row.
int64_t column_of(const Geometry& g, int64_t p, bool detail) {
  return 2 * wavelet::positive_remainder(p - g.low, g.h) + (detail ? 1 : 0);
}

int64_t boundary_outputs(const Geometry& g) { return 2 * g.lo + (g.n - 2 * g.hi); }

// The output of boundary slot b: those below 2·lo, then those from 2·hi.
int64_t boundary_output_index(const Geometry& g, int64_t b) {
  return b < 2 * g.lo ? b : 2 * g.hi + (b - 2 * g.lo);
}

int64_t Geometry::boundary_slots() const { return boundary_outputs(*this); }
int64_t Geometry::slot_column(int64_t k) const { return boundary_output_index(*this, k); }

// Output t of every row of the strip by the per-term fold, into out (one
// value per row).
TOOLBOX_INLINE_BODY void boundary_output(double* TOOLBOX_RESTRICT out, const Strip& s,
                                         const Geometry& g, const double* h0, const double* h1,
                                         int64_t L, int flag, int64_t t) {
  const int64_t rows = s.rows;
  for (int64_t r = 0; r < rows; ++r) out[r] = 0.0;
  const int64_t e0 = L / 2 - L + t;  // e = e0 + j is twice the coefficient position
  for (int64_t j = e0 % 2 == 0 ? 0 : 1; j < L; j += 2) {
    const wavelet::FoldedPosition f = wavelet::fold_position((e0 + j) / 2, g.h, flag, false);
    const double* TOOLBOX_RESTRICT a = s.column(column_of(g, f.a_index, false));
    const double* TOOLBOX_RESTRICT d = s.column(column_of(g, f.d_index, true));
    const double ta = h0[L - 1 - j];
    const double td = h1[L - 1 - j];
    if (f.negate_d) {
      for (int64_t r = 0; r < rows; ++r) out[r] = out[r] + (a[r] * ta + (-d[r]) * td);
    } else {
      for (int64_t r = 0; r < rows; ++r) out[r] = out[r] + (a[r] * ta + d[r] * td);
    }
  }
}

// Terms are added in groups (tap_groups.h), each group's columns and taps
// held in registers while one vectorised loop runs over the strip's rows.

// Adds terms k0 … k0 + G − 1 of parity q of pair u to the running sums sum[r]
// of the strip's rows; the first group starts them from 0.0. Term k reads
// position p = u + base + k, which lies in columns 2(u + base − low + k) and
// the next, or, when that reaches n, in columns of boundary outputs near the
// front, which are not written before the sweep ends.
template <int G, bool kFirst>
TOOLBOX_INLINE_BODY void add_term_group(double* TOOLBOX_RESTRICT sum, const Strip& s,
                                        const Geometry& g, const double* h0, const double* h1,
                                        int64_t L, int64_t u, int q, int64_t k0) {
  const ParityTaps& taps = g.taps[q];
  const double* a[G];
  const double* d[G];
  double ta[G], td[G];
  for (int j = 0; j < G; ++j) {
    int64_t c = 2 * (u + taps.base - g.low + k0 + j);
    if (c >= g.n) c -= g.n;
    a[j] = s.column(c);
    d[j] = s.column(c + 1);
    const int64_t m = L - 1 - (taps.first_tap + 2 * (k0 + j));
    ta[j] = h0[m];
    td[j] = h1[m];
  }
  const int64_t rows = s.rows;
  for (int64_t r = 0; r < rows; ++r) {
    double acc = kFirst ? 0.0 : sum[r];
    for (int j = 0; j < G; ++j) acc = acc + (a[j][r] * ta[j] + d[j][r] * td[j]);
    sum[r] = acc;
  }
}

// Parity q of pair u for every row of the strip into sum.
TOOLBOX_INLINE_BODY void parity_sums(double* sum, const Strip& s, const Geometry& g,
                                     const double* h0, const double* h1, int64_t L, int64_t u,
                                     int q) {
  const int64_t count = g.taps[q].count;
  if (count == 0) {
    for (int64_t r = 0; r < s.rows; ++r) sum[r] = 0.0;
    return;
  }
  tap_groups::for_each(count, [&](auto size, auto first, int64_t k0) TOOLBOX_INLINE_LAMBDA {
    add_term_group<decltype(size)::value, decltype(first)::value>(sum, s, g, h0, h1, L, u, q, k0);
  });
}

// Short filters: every tap in a register and each column loaded once for the
// terms of both parities that read it. A step runs over the window of
// positions u + low + k, k < C, which lie in columns 2(u + k) and 2(u + k) + 1,
// less n when that reaches n; outputs(r, A, D) sets row r's outputs from A[k]
// and D[k]. It writes only columns the rest of the sweep no longer reads, and
// row r of the window's first two columns at most after reading it (see
// strip_body), so the rows' iterations are independent.
template <int C, class Outputs>
TOOLBOX_INLINE_BODY void rows_from_window(const Strip& s, const Geometry& g, int64_t u,
                                          strip::NextColumns next, Outputs outputs) {
  const double* a[C];
  const double* d[C];
  for (int k = 0; k < C; ++k) {
    int64_t c = 2 * (u + k);
    if (c >= g.n) c -= g.n;
    a[k] = s.column(c);
    d[k] = s.column(c + 1);
  }
  strip::rows_fetching(s.rows, next, [&](int64_t r0, int64_t r1) TOOLBOX_INLINE_LAMBDA {
    TOOLBOX_IVDEP
    for (int64_t r = r0; r < r1; ++r) {
      double A[C], D[C];
      for (int k = 0; k < C; ++k) {
        A[k] = a[k][r];
        D[k] = d[k][r];
      }
      outputs(r, A, D);
    }
  });
}

// The columns of position u + low, which the next step reads first: none
// once they would wrap round to the front.
strip::NextColumns window_start(const Strip& s, const Geometry& g, int64_t u) {
  return 2 * u < g.n ? strip::NextColumns{s.column(2 * u), s.column(2 * u + 1)}
                     : strip::NextColumns{};
}

// The interior pairs lo … hi − 1 one pair a step, outputs 2u and 2u + 1 into
// the pair's own columns 2u and 2u + 1.
template <int L>
TOOLBOX_INLINE_BODY void short_filter_pairs(const Strip& s, const Geometry& g, const double* h0,
                                            const double* h1) {
  constexpr int R = wavelet::ShortFilter<L>::span;
  const wavelet::ShortFilterTaps<L> taps(h0, h1);
  for (int64_t u = g.lo; u < g.hi; ++u) {
    double* even = s.column(2 * u);
    double* odd = s.column(2 * u + 1);
    // Pair u + 1 reads columns 2(u + span) and the next first.
    rows_from_window<R>(s, g, u, window_start(s, g, u + R),
                        [&](int64_t r, const double* A, const double* D) TOOLBOX_INLINE_LAMBDA {
                          even[r] = taps.even(A, D);
                          odd[r] = taps.odd(A, D);
                        });
  }
}

// Short filters with ⌈L/2⌉ even (synthesis_taps.h): outputs 2u + 1 and
// 2u + 2 read the same positions, from u + low + 1 on, so the sweep takes
// them together, from one column fewer of each sequence than a pair: output
// 2·lo alone from its own window, then outputs 2u + 1 and 2u + 2 for
// u = lo … hi − 2 into columns 2u + 1 (its position's last reader was the
// step before) and 2u + 2 (read by this step only), and output 2·hi − 1 alone.
template <int L>
TOOLBOX_INLINE_BODY void short_filter_odd_then_even(const Strip& s, const Geometry& g,
                                                    const double* h0, const double* h1) {
  using F = wavelet::ShortFilter<L>;
  constexpr int C0 = F::count(0), C1 = F::count(1), R = F::shared_span;
  const wavelet::ShortFilterTaps<L> taps(h0, h1);
  if (g.hi <= g.lo) return;
  double* first = s.column(2 * g.lo);
  rows_from_window<C0>(s, g, g.lo, window_start(s, g, g.lo + C0),
                       [&](int64_t r, const double* A, const double* D) TOOLBOX_INLINE_LAMBDA {
                         first[r] = taps.even_from(A, D);
                       });
  for (int64_t u = g.lo; u + 1 < g.hi; ++u) {
    double* odd = s.column(2 * u + 1);
    double* even = s.column(2 * u + 2);
    // The step after reads columns 2(u + 1 + R) and the next first.
    rows_from_window<R>(s, g, u + 1, window_start(s, g, u + 1 + R),
                        [&](int64_t r, const double* A, const double* D) TOOLBOX_INLINE_LAMBDA {
                          odd[r] = taps.odd_from(A, D);
                          even[r] = taps.even_from(A, D);
                        });
  }
  double* last = s.column(2 * g.hi - 1);
  rows_from_window<C1>(s, g, g.hi, strip::NextColumns{},
                       [&](int64_t r, const double* A, const double* D) TOOLBOX_INLINE_LAMBDA {
                         last[r] = taps.odd_from(A, D);
                       });
}

// Steps 1 and 2 for one strip. A pair's two columns are read by its own first
// terms and by no later pair. Short filters read each row of them and then
// overwrite it in the same step, so the sums go straight there; longer ones
// build up in two spare slots and replace the columns afterwards.
TOOLBOX_INLINE_BODY void strip_body(const Strip& s, const Geometry& g, const double* h0,
                                    const double* h1, int64_t L, int flag, const Slots& slots) {
  const int64_t boundary = boundary_outputs(g);
  for (int64_t b = 0; b < boundary; ++b)
    boundary_output(slots[b], s, g, h0, h1, L, flag, boundary_output_index(g, b));
  const auto short_filter = [&](auto length) TOOLBOX_INLINE_LAMBDA {
    constexpr int kL = decltype(length)::value;
    if constexpr (wavelet::ShortFilter<kL>::odd_then_even) {
      short_filter_odd_then_even<kL>(s, g, h0, h1);
    } else {
      short_filter_pairs<kL>(s, g, h0, h1);
    }
  };
  if (fixed_length::dispatch<16>(L, short_filter)) return;
  double* even = slots[boundary];
  double* odd = slots[boundary + 1];
  for (int64_t u = g.lo; u < g.hi; ++u) {
    parity_sums(even, s, g, h0, h1, L, u, 0);
    parity_sums(odd, s, g, h0, h1, L, u, 1);
    for (int64_t r = 0; r < s.rows; ++r) {
      s.column(2 * u)[r] = even[r];
      s.column(2 * u + 1)[r] = odd[r];
    }
  }
}

TOOLBOX_PER_TARGET(strip, strip_body,
                   (const Strip& s, const Geometry& g, const double* h0, const double* h1,
                    int64_t L, int flag, const Slots& slots),
                   (s, g, h0, h1, L, flag, slots))

}  // namespace

std::int64_t inv_wavelet_rows_input_column(std::int64_t c, std::int64_t n, int L) {
  if (L <= 0) return c;
  const Geometry g = geometry(n, L);
  return c < g.h ? column_of(g, c, false) : column_of(g, c - g.h, true);
}

void inv_wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride, int m,
                                 int n, const double* h0, const double* h1, int L, int flag,
                                 double* work1, double* work2, std::int64_t capacity,
                                 const parallel::Crew& crew) {
  strip::row_pass(strip_for(target), geometry, block, stride, m, n, h0, h1, L, flag, work1, work2,
                  capacity, crew);
}

void inv_wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride, int m,
                                 int n, const double* h0, const double* h1, int L, int flag,
                                 double* work1, double* work2, std::int64_t capacity) {
  inv_wavelet_rows_for_target(target, block, stride, m, n, h0, h1, L, flag, work1, work2, capacity, {});
}

}  // namespace waveletops
