// The synthesis level on every row of a block, a strip of rows at a time.
//
// A row holds approximation coefficients a[p] in column p and details d[p] in
// column h + p (h = n/2). Output 2u + q takes, for g = 0, 1, …, the term
// a[u + base_q + g]·h0[·] + d[u + base_q + g]·h1[·] (synthesis_taps.h). For
// each strip:
//  1. the outputs with a term outside the coefficients (u < lo or u ≥ hi)
//     are computed from the intact strip by the coefficient fold, into slots;
//  2. the columns are interleaved in place, a[p] to column 2p and d[p] to
//     column 2p + 1, so that every term reads two adjacent columns;
//  3. the interior pairs of outputs are computed in increasing u from whole
//     columns, one scalar tap times one column at a time, and written over
//     columns 2(u + low) and 2(u + low) + 1, where low is the lowest base:
//     the first columns the pair reads, which no later pair reads;
//  4. the interior outputs move up by −2·low columns to their places and the
//     boundary outputs come from their slots.
// Each element's terms are added in the order of the 1-D level, starting from
// 0.0, so every row ends exactly as inv_wavelet_one_level would leave it.
#include <algorithm>
#include <cstdint>

#include "coefficient_fold.h"
#include "row_pass.h"
#include "simd_dispatch.h"
#include "strip_columns.h"
#include "synthesis_taps.h"

namespace {

using std::int64_t;
using strip::Strip;
using wavelet::ParityTaps;

struct Geometry {
  int64_t n;
  int64_t h;
  ParityTaps taps[2];
  int64_t lo;   // interior pairs lo … hi − 1
  int64_t hi;
  int64_t low;  // the lowest position an interior pair u reads, minus u
};

Geometry geometry(int64_t n, int64_t L) {
  Geometry g{n, n / 2, {wavelet::parity_taps(L, 0), wavelet::parity_taps(L, 1)}, 0, 0, 0};
  const wavelet::InteriorPairs pairs = wavelet::interior_pairs(g.taps, n);
  g.lo = pairs.lo;
  g.hi = pairs.hi;
  // L ≥ 1 here, and then the odd outputs always take a term.
  g.low = g.taps[1].base;
  if (g.taps[0].count > 0) g.low = std::min(g.low, g.taps[0].base);
  return g;
}

int64_t boundary_outputs(const Geometry& g) { return 2 * g.lo + (g.n - 2 * g.hi); }

// The output of boundary slot b.
int64_t boundary_output_index(const Geometry& g, int64_t b) {
  return b < 2 * g.lo ? b : 2 * g.hi + (b - 2 * g.lo);
}

// Output t of every row of the strip by the per-term fold, into out (one
// value per row); the strip still holds the coefficients in their halves.
TOOLBOX_INLINE_BODY void boundary_output(double* TOOLBOX_RESTRICT out, const Strip& s,
                                         const Geometry& g, const double* h0, const double* h1,
                                         int64_t L, int flag, int64_t t) {
  const int64_t rows = s.rows;
  for (int64_t r = 0; r < rows; ++r) out[r] = 0.0;
  const int64_t e0 = L / 2 - L + t;  // e = e0 + j is twice the coefficient position
  for (int64_t j = e0 % 2 == 0 ? 0 : 1; j < L; j += 2) {
    const wavelet::FoldedPosition f =
        wavelet::fold_position((e0 + j) / 2, g.h, flag, false);
    const double* TOOLBOX_RESTRICT a = s.column(f.a_index);
    const double* TOOLBOX_RESTRICT d = s.column(g.h + f.d_index);
    const double ta = h0[L - 1 - j];
    const double td = h1[L - 1 - j];
    if (f.negate_d) {
      for (int64_t r = 0; r < rows; ++r) out[r] = out[r] + (a[r] * ta + (-d[r]) * td);
    } else {
      for (int64_t r = 0; r < rows; ++r) out[r] = out[r] + (a[r] * ta + d[r] * td);
    }
  }
}

// The terms of one parity for R rows (rows of them when not kFull), added to
// sum; pair points at column 2(u + low) of the chunk's first row, and term g
// reads the interleaved columns 2(u + base + g) and 2(u + base + g) + 1.
template <int R, bool kFull>
TOOLBOX_INLINE_BODY void add_parity(double* sum, const double* pair, int64_t stride, int64_t rows,
                                    const double* h0, const double* h1, int64_t L,
                                    const ParityTaps& taps, int64_t shift) {
  const int64_t count = kFull ? R : rows;
  for (int64_t g = 0; g < taps.count; ++g) {
    const double* a = pair + 2 * (shift + g) * stride;
    const double* d = a + stride;
    const int64_t m = L - 1 - (taps.first_tap + 2 * g);
    const double ta = h0[m];
    const double td = h1[m];
    for (int64_t r = 0; r < count; ++r) sum[r] = sum[r] + (a[r] * ta + d[r] * td);
  }
}

// One interior pair for R rows: the sums stay in registers until every term
// is in; then they replace columns 2(u + low) and 2(u + low) + 1.
template <int R, bool kFull>
TOOLBOX_INLINE_BODY void interior_chunk(double* pair, int64_t stride, int64_t rows,
                                        const Geometry& g, const double* h0, const double* h1,
                                        int64_t L) {
  const int64_t count = kFull ? R : rows;
  double even[R], odd[R];
  for (int r = 0; r < R; ++r) {
    even[r] = 0.0;
    odd[r] = 0.0;
  }
  add_parity<R, kFull>(even, pair, stride, rows, h0, h1, L, g.taps[0], g.taps[0].base - g.low);
  add_parity<R, kFull>(odd, pair, stride, rows, h0, h1, L, g.taps[1], g.taps[1].base - g.low);
  for (int64_t r = 0; r < count; ++r) {
    pair[r] = even[r];
    pair[stride + r] = odd[r];
  }
}

// Step 1 for one strip; slots holds boundary_outputs columns of s.rows doubles.
TOOLBOX_INLINE_BODY void boundary_body(const Strip& s, const Geometry& g, const double* h0,
                                       const double* h1, int64_t L, int flag, double* slots) {
  for (int64_t b = 0; b < boundary_outputs(g); ++b)
    boundary_output(slots + b * s.rows, s, g, h0, h1, L, flag, boundary_output_index(g, b));
}

// Step 3 for one strip.
template <int R>
TOOLBOX_INLINE_BODY void interior_body(const Strip& s, const Geometry& g, const double* h0,
                                       const double* h1, int64_t L) {
  for (int64_t u = g.lo; u < g.hi; ++u) {
    double* pair = s.column(2 * (u + g.low));
    int64_t r = 0;
    for (; r + R <= s.rows; r += R) interior_chunk<R, true>(pair + r, s.stride, R, g, h0, h1, L);
    if (r < s.rows) interior_chunk<R, false>(pair + r, s.stride, s.rows - r, g, h0, h1, L);
  }
}

struct StripFns {
  void (*boundary)(const Strip&, const Geometry&, const double*, const double*, int64_t, int,
                   double*);
  void (*interior)(const Strip&, const Geometry&, const double*, const double*, int64_t);
};

void boundary_fallback(const Strip& s, const Geometry& g, const double* h0, const double* h1,
                       int64_t L, int flag, double* slots) {
  boundary_body(s, g, h0, h1, L, flag, slots);
}
void interior_fallback(const Strip& s, const Geometry& g, const double* h0, const double* h1,
                       int64_t L) {
  interior_body<8>(s, g, h0, h1, L);
}

#if TOOLBOX_X86_DISPATCH
TOOLBOX_TARGET_AVX2 void boundary_avx2(const Strip& s, const Geometry& g, const double* h0,
                                       const double* h1, int64_t L, int flag, double* slots) {
  boundary_body(s, g, h0, h1, L, flag, slots);
}
TOOLBOX_TARGET_AVX2 void interior_avx2(const Strip& s, const Geometry& g, const double* h0,
                                       const double* h1, int64_t L) {
  interior_body<16>(s, g, h0, h1, L);
}

TOOLBOX_TARGET_AVX512 void boundary_avx512(const Strip& s, const Geometry& g, const double* h0,
                                           const double* h1, int64_t L, int flag,
                                           double* slots) {
  boundary_body(s, g, h0, h1, L, flag, slots);
}
TOOLBOX_TARGET_AVX512 void interior_avx512(const Strip& s, const Geometry& g, const double* h0,
                                           const double* h1, int64_t L) {
  interior_body<32>(s, g, h0, h1, L);
}
#endif

StripFns strip_fns_for(simd::Target target) {
  if (!simd::supported(target)) target = simd::Target::kFallback;
#if TOOLBOX_X86_DISPATCH
  if (target == simd::Target::kAvx512) return {boundary_avx512, interior_avx512};
  if (target == simd::Target::kAvx2) return {boundary_avx2, interior_avx2};
#endif
  return {boundary_fallback, interior_fallback};
}

void synthesis_rows(StripFns fns, double* block, int64_t stride, int m, int n, const double* h0,
                    const double* h1, int L, int flag, double* work1, double* work2,
                    int64_t capacity) {
  if (m <= 0 || n < 2) return;
  if (L <= 0) {
    for (int64_t c = 0; c < n; ++c) std::fill(block + c * stride, block + c * stride + m, 0.0);
    return;
  }
  const Geometry g = geometry(n, L);
  const int64_t rows = strip::strip_rows(m, n, boundary_outputs(g), capacity);
  auto* done = reinterpret_cast<unsigned char*>(work2);
  double* spare = work2 + strip::done_map_doubles(n);
  // Step 2's permutation: column c receives a[c/2] (c even) or d[c/2] (c odd).
  const int64_t h = g.h;
  auto interleaved = [h](int64_t c) -> int64_t { return c % 2 == 0 ? c / 2 : h + c / 2; };
  const int64_t shift = -2 * g.low;  // ≥ 0: every base is at most 0
  for (int64_t r0 = 0; r0 < m; r0 += rows) {
    const Strip s{block + r0, stride, std::min<int64_t>(rows, m - r0)};
    fns.boundary(s, g, h0, h1, L, flag, work1);
    strip::permute_columns(s, n, 0, n, interleaved, work1, done, spare);
    fns.interior(s, g, h0, h1, L);
    // Step 4: highest column first, as each moves up.
    if (shift != 0) {
      for (int64_t c = 2 * g.hi - 1; c >= 2 * g.lo; --c)
        strip::copy_column(s.column(c), s.column(c - shift), s.rows);
    }
    for (int64_t b = 0; b < boundary_outputs(g); ++b)
      strip::copy_column(s.column(boundary_output_index(g, b)), work1 + b * s.rows, s.rows);
  }
}

}  // namespace

void inv_wavelet_rows(double* block, std::int64_t stride, int m, int n, const double* h0,
                      const double* h1, int L, int flag, double* work1, double* work2,
                      std::int64_t capacity) {
  synthesis_rows(strip_fns_for(simd::best()), block, stride, m, n, h0, h1, L, flag, work1, work2,
                 capacity);
}

void inv_wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride, int m,
                                 int n, const double* h0, const double* h1, int L, int flag,
                                 double* work1, double* work2, std::int64_t capacity) {
  synthesis_rows(strip_fns_for(target), block, stride, m, n, h0, h1, L, flag, work1, work2,
                 capacity);
}
