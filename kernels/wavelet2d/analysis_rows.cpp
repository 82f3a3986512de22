// The analysis level on every row of a block, a strip of rows at a time.
//
// With h = n/2 and start = ⌊L/2⌋ − L + 1, output i of a row reads positions
// start + 2i … start + 2i + L − 1, and outputs first … last − 1 read inside the
// row only. Position p of the row lies in the column that lowpass output i
// (p = start + 2i) or highpass output i (p = start + 2i + 1) ends in,
// positions being taken modulo n: column i or h + i. For each strip:
//  1. the outputs whose window leaves the row are computed from the intact
//     strip by the extension rule, into slots;
//  2. the interior outputs are computed in increasing i from whole columns,
//     a few scalar taps times as many columns of the strip at a time; once
//     output i is in, positions start + 2i and start + 2i + 1 are read by no
//     later output, so lowpass i and highpass i replace them where they lie:
//     in columns i and h + i;
//  3. the boundary outputs move from their slots to their columns.
// Each element's terms are added in the order of the 1-D level, starting from
// 0.0, so every row ends exactly as wavelet_one_level would leave it.
#include <algorithm>
#include <cstdint>

#include "kernels/wavelet1d/coefficient_fold.h"
#include "kernels/wavelet1d/extension.h"
#include "kernels/simd/fixed_length.h"
#include "kernels/simd/loop_hints.h"
#include "analysis_rows.h"
#include "kernels/simd/simd_dispatch.h"
#include "row_pass_frame.h"
#include "strip_columns.h"
#include "kernels/simd/tap_groups.h"

namespace waveletops {

namespace {

using std::int64_t;
using strip::Slots;
using strip::Strip;

// Which outputs of a row have their whole window inside it: first ≤ i < last.
struct Geometry {
  int64_t n;
  int64_t h;
  int64_t start;
  int64_t first;
  int64_t last;
  // Boundary output b waits in slots 2b (lowpass) and 2b + 1 (highpass).
  int64_t boundary_slots() const;
  int64_t slot_column(int64_t k) const;
};

Geometry geometry(int64_t n, int64_t L) {
  const int64_t h = n / 2;
  const int64_t start = L / 2 - L + 1;  // ≤ 0
  const int64_t first = std::min(h, (1 - start) / 2);
  const int64_t room = n - L - start;  // last window start inside the row
  const int64_t last = std::max(first, room < 0 ? first : std::min(h, room / 2 + 1));
  return {n, h, start, first, last};
}

// The column holding position p (0 … n−1) of every row.
int64_t column_of(const Geometry& g, int64_t p) {
  const int64_t q = wavelet::positive_remainder(p - g.start, g.n);
  return q % 2 == 0 ? q / 2 : g.h + q / 2;
}

int64_t boundary_outputs(const Geometry& g) { return g.first + g.h - g.last; }

// Boundary output b's index i: the outputs below first, then those from last.
int64_t boundary_output_index(const Geometry& g, int64_t b) {
  return b < g.first ? b : g.last + (b - g.first);
}

int64_t Geometry::boundary_slots() const { return 2 * boundary_outputs(*this); }

int64_t Geometry::slot_column(int64_t k) const {
  const int64_t i = boundary_output_index(*this, k / 2);
  return k % 2 == 0 ? i : h + i;
}

// Output i of every row of the strip by the per-term extension rule, into lo
// and hi (one value per row).
TOOLBOX_INLINE_BODY void boundary_output(double* TOOLBOX_RESTRICT lo, double* TOOLBOX_RESTRICT hi,
                                         const Strip& s, const Geometry& g, const double* h0,
                                         const double* h1, int64_t L, int flag, int64_t i) {
  const int64_t rows = s.rows;
  for (int64_t r = 0; r < rows; ++r) {
    lo[r] = 0.0;
    hi[r] = 0.0;
  }
  for (int64_t k = 0; k < L; ++k) {
    const int64_t p = wavelet::extension_index(g.start + 2 * i + k, g.n, flag);
    const double* TOOLBOX_RESTRICT x = s.column(column_of(g, p));
    const double a = h0[L - 1 - k];
    const double b = h1[L - 1 - k];
    for (int64_t r = 0; r < rows; ++r) {
      lo[r] = lo[r] + x[r] * a;
      hi[r] = hi[r] + x[r] * b;
    }
  }
}

// Taps are added in groups (tap_groups.h), each group's columns and taps held
// in registers while one vectorised loop runs over the strip's rows.

// Adds taps k0 … k0 + G − 1 of interior output i to the running sums lo[r],
// hi[r] of the strip's rows; the first group starts them from 0.0. Position
// start + 2i + k lies in column i + k/2 (k even) or h + i + k/2 (k odd), or,
// when 2i + k reaches n, in a column of a boundary output near the front,
// which is not written before the sweep ends.
template <int G, bool kFirst>
TOOLBOX_INLINE_BODY void add_tap_group(double* lo, double* hi, const Strip& s, const Geometry& g,
                                       const double* h0, const double* h1, int64_t L, int64_t i,
                                       int64_t k0, strip::NextColumns next) {
  const double* x[G];
  double t0[G], t1[G];
  for (int j = 0; j < G; ++j) {
    int64_t q = 2 * i + k0 + j;  // position start + 2i + k, less start
    if (q >= g.n) q -= g.n;
    x[j] = s.column(q % 2 == 0 ? q / 2 : g.h + q / 2);
    t0[j] = h0[L - 1 - k0 - j];
    t1[j] = h1[L - 1 - k0 - j];
  }
  // lo and hi may be the columns of taps 0 and 1 (see strip_body).
  strip::add_tap_group_to_rows<G, kFirst>(s.rows, next, x, t0, t1, lo, hi);
}

// Taps 0 … L − 1 of interior output i added to lo and hi, a group at a time.
TOOLBOX_INLINE_BODY void add_taps(double* lo, double* hi, const Strip& s, const Geometry& g,
                                  const double* h0, const double* h1, int64_t L, int64_t i) {
  tap_groups::for_each(L, [&](auto size, auto first, int64_t k0) TOOLBOX_INLINE_LAMBDA {
    add_tap_group<decltype(size)::value, decltype(first)::value>(lo, hi, s, g, h0, h1, L, i, k0,
                                                                 strip::NextColumns{});
  });
}

// Steps 1 and 2 for one strip. An output's two columns are read by its own
// first two taps and by no later output. With one group of taps each row of
// them is read and then overwritten in the same step, so the sums go straight
// there; with more groups they build up in two spare slots and replace the
// columns afterwards.
TOOLBOX_INLINE_BODY void strip_body(const Strip& s, const Geometry& g, const double* h0,
                                    const double* h1, int64_t L, int flag, const Slots& slots) {
  const int64_t boundary = boundary_outputs(g);
  for (int64_t b = 0; b < boundary; ++b)
    boundary_output(slots[2 * b], slots[2 * b + 1], s, g, h0, h1, L, flag,
                    boundary_output_index(g, b));
  if (L <= tap_groups::kSize) {
    // Output i + 1 reads columns i + L/2 + 1 and h + i + L/2 + 1 first
    // (positions 2i + L and 2i + L + 1 of the row). A single group, so the
    // taps go in by their fixed length directly: walked as groups, the 8-tap
    // pass came out slower.
    const int64_t ahead = L / 2 + 1;
    for (int64_t i = g.first; i < g.last; ++i) {
      strip::NextColumns next;
      if (g.h + i + ahead < g.n) next = {s.column(i + ahead), s.column(g.h + i + ahead)};
      double* lo = s.column(i);
      double* hi = s.column(g.h + i);
      fixed_length::dispatch<tap_groups::kSize>(L, [&](auto size) TOOLBOX_INLINE_LAMBDA {
        add_tap_group<decltype(size)::value, true>(lo, hi, s, g, h0, h1, L, i, 0, next);
      });
    }
    return;
  }
  double* lo = slots[2 * boundary];
  double* hi = slots[2 * boundary + 1];
  for (int64_t i = g.first; i < g.last; ++i) {
    add_taps(lo, hi, s, g, h0, h1, L, i);
    for (int64_t r = 0; r < s.rows; ++r) {
      s.column(i)[r] = lo[r];
      s.column(g.h + i)[r] = hi[r];
    }
  }
}

TOOLBOX_PER_TARGET(strip, strip_body,
                   (const Strip& s, const Geometry& g, const double* h0, const double* h1,
                    int64_t L, int flag, const Slots& slots),
                   (s, g, h0, h1, L, flag, slots))

}  // namespace

std::int64_t wavelet_rows_input_column(std::int64_t c, std::int64_t n, int L) {
  if (L <= 0) return c;
  return column_of(geometry(n, L), c);
}

void wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride, int m, int n,
                             const double* h0, const double* h1, int L, int flag, double* work1,
                             double* work2, std::int64_t capacity,
                             const parallel::Crew& crew) {
  strip::row_pass(strip_for(target), geometry, block, stride, m, n, h0, h1, L, flag, work1, work2,
                  capacity, crew);
}

void wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride, int m, int n,
                             const double* h0, const double* h1, int L, int flag, double* work1,
                             double* work2, std::int64_t capacity) {
  wavelet_rows_for_target(target, block, stride, m, n, h0, h1, L, flag, work1, work2, capacity, {});
}

}  // namespace waveletops
