// The analysis level on every row of a block, a strip of rows at a time.
//
// With h = n/2 and start = ⌊L/2⌋ − L + 1, output i of a row reads positions
// start + 2i … start + 2i + L − 1. For each strip:
//  1. the outputs whose window leaves the row (i < first or i ≥ last) are
//     computed from the intact strip by the extension rule, into slots;
//  2. the interior outputs are computed in increasing i from whole columns,
//     one scalar tap times one column of the strip at a time, and written over
//     columns start + 2i (lowpass) and start + 2i + 1 (highpass), which no
//     later output reads;
//  3. a permutation of the columns puts lowpass i in column i and highpass i
//     in column h + i, the boundary outputs coming from their slots.
// Each element's terms are added in the order of the 1-D level, starting from
// 0.0, so every row ends exactly as wavelet_one_level would leave it.
#include <algorithm>
#include <cstdint>

#include "extension.h"
#include "row_pass.h"
#include "simd_dispatch.h"
#include "strip_columns.h"

namespace {

using std::int64_t;
using strip::Strip;

// Which outputs of a row have their whole window inside it: first ≤ i < last.
struct Geometry {
  int64_t n;
  int64_t h;
  int64_t start;
  int64_t first;
  int64_t last;
};

Geometry geometry(int64_t n, int64_t L) {
  const int64_t h = n / 2;
  const int64_t start = L / 2 - L + 1;  // ≤ 0
  const int64_t first = std::min(h, (1 - start) / 2);
  const int64_t room = n - L - start;  // last window start inside the row
  const int64_t last = std::max(first, room < 0 ? first : std::min(h, room / 2 + 1));
  return {n, h, start, first, last};
}

int64_t boundary_outputs(const Geometry& g) { return g.first + g.h - g.last; }

// The slot of the lowpass (half 0) or highpass (half 1) result of boundary
// output i.
int64_t slot(const Geometry& g, int64_t i, int64_t half) {
  const int64_t b = i < g.first ? i : g.first + (i - g.last);
  return 2 * b + half;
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
    const double* TOOLBOX_RESTRICT x =
        s.column(wavelet::extension_index(g.start + 2 * i + k, g.n, flag));
    const double a = h0[L - 1 - k];
    const double b = h1[L - 1 - k];
    for (int64_t r = 0; r < rows; ++r) {
      lo[r] = lo[r] + x[r] * a;
      hi[r] = hi[r] + x[r] * b;
    }
  }
}

// One interior output for R rows (rows of them when not kFull): window is the
// first column of its window at the chunk's first row. The sums stay in
// registers until every term is in; then they replace the window's first two
// columns.
template <int R, bool kFull>
TOOLBOX_INLINE_BODY void interior_chunk(double* window, int64_t stride, int64_t rows,
                                        const double* h0, const double* h1, int64_t L) {
  const int64_t count = kFull ? R : rows;
  double lo[R], hi[R];
  for (int r = 0; r < R; ++r) {
    lo[r] = 0.0;
    hi[r] = 0.0;
  }
  for (int64_t k = 0; k < L; ++k) {
    const double* x = window + k * stride;
    const double a = h0[L - 1 - k];
    const double b = h1[L - 1 - k];
    for (int64_t r = 0; r < count; ++r) {
      lo[r] = lo[r] + x[r] * a;
      hi[r] = hi[r] + x[r] * b;
    }
  }
  for (int64_t r = 0; r < count; ++r) {
    window[r] = lo[r];
    window[stride + r] = hi[r];
  }
}

// Steps 1 and 2 for one strip; slots holds 2·boundary_outputs columns of
// s.rows doubles.
template <int R>
TOOLBOX_INLINE_BODY void strip_body(const Strip& s, const Geometry& g, const double* h0,
                                    const double* h1, int64_t L, int flag, double* slots) {
  for (int64_t b = 0; b < boundary_outputs(g); ++b) {
    const int64_t i = b < g.first ? b : g.last + (b - g.first);
    boundary_output(slots + slot(g, i, 0) * s.rows, slots + slot(g, i, 1) * s.rows, s, g, h0, h1,
                    L, flag, i);
  }
  for (int64_t i = g.first; i < g.last; ++i) {
    double* window = s.column(g.start + 2 * i);
    int64_t r = 0;
    for (; r + R <= s.rows; r += R) interior_chunk<R, true>(window + r, s.stride, R, h0, h1, L);
    if (r < s.rows) interior_chunk<R, false>(window + r, s.stride, s.rows - r, h0, h1, L);
  }
}

using StripFn = void (*)(const Strip&, const Geometry&, const double*, const double*, int64_t,
                         int, double*);

void strip_fallback(const Strip& s, const Geometry& g, const double* h0, const double* h1,
                    int64_t L, int flag, double* slots) {
  strip_body<8>(s, g, h0, h1, L, flag, slots);
}

#if TOOLBOX_X86_DISPATCH
TOOLBOX_TARGET_AVX2 void strip_avx2(const Strip& s, const Geometry& g, const double* h0,
                                    const double* h1, int64_t L, int flag, double* slots) {
  strip_body<16>(s, g, h0, h1, L, flag, slots);
}

TOOLBOX_TARGET_AVX512 void strip_avx512(const Strip& s, const Geometry& g, const double* h0,
                                        const double* h1, int64_t L, int flag, double* slots) {
  strip_body<32>(s, g, h0, h1, L, flag, slots);
}
#endif

StripFn strip_for(simd::Target target) {
  if (!simd::supported(target)) target = simd::Target::kFallback;
#if TOOLBOX_X86_DISPATCH
  if (target == simd::Target::kAvx512) return strip_avx512;
  if (target == simd::Target::kAvx2) return strip_avx2;
#endif
  return strip_fallback;
}

void analysis_rows(StripFn body, double* block, int64_t stride, int m, int n, const double* h0,
                   const double* h1, int L, int flag, double* work1, double* work2,
                   int64_t capacity) {
  if (m <= 0 || n < 2) return;
  if (L <= 0) {
    for (int64_t c = 0; c < n; ++c) std::fill(block + c * stride, block + c * stride + m, 0.0);
    return;
  }
  const Geometry g = geometry(n, L);
  const int64_t rows = strip::strip_rows(m, n, 2 * boundary_outputs(g), capacity);
  auto* done = reinterpret_cast<unsigned char*>(work2);
  double* spare = work2 + strip::done_map_doubles(n);
  // Column c ends as lowpass (c < h) or highpass (c ≥ h) output i = c mod h,
  // which step 2 left in column start + 2i (+ 1 for highpass), or a slot.
  auto source_of = [&g](int64_t c) -> int64_t {
    const int64_t half = c < g.h ? 0 : 1;
    const int64_t i = c - half * g.h;
    if (i >= g.first && i < g.last) return g.start + 2 * i + half;
    return -1 - slot(g, i, half);
  };
  for (int64_t r0 = 0; r0 < m; r0 += rows) {
    const Strip s{block + r0, stride, std::min<int64_t>(rows, m - r0)};
    body(s, g, h0, h1, L, flag, work1);
    strip::permute_columns(s, n, g.start + 2 * g.first, g.start + 2 * g.last, source_of, work1,
                           done, spare);
  }
}

}  // namespace

void wavelet_rows(double* block, std::int64_t stride, int m, int n, const double* h0,
                  const double* h1, int L, int flag, double* work1, double* work2,
                  std::int64_t capacity) {
  analysis_rows(strip_for(simd::best()), block, stride, m, n, h0, h1, L, flag, work1, work2,
                capacity);
}

void wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride, int m, int n,
                             const double* h0, const double* h1, int L, int flag, double* work1,
                             double* work2, std::int64_t capacity) {
  analysis_rows(strip_for(target), block, stride, m, n, h0, h1, L, flag, work1, work2, capacity);
}
