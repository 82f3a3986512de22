// The adjoint level on every row of a block, a strip of rows at a time.
//
// In the terms of adjoint_spread.h, each row's outputs split into edge
// outputs and interior pairs. For each strip:
//  1. the edge outputs are computed from the intact strip in the fold-back's
//     order, into slots (one column of the strip's height each);
//  2. the interior pairs are computed in increasing u from whole columns,
//     one scalar tap times one column at a time: pair u reads the
//     approximation columns u − G0 + 1 … u and the detail columns
//     h + u − G0 + 1 … h + u, so once it is done nothing reads columns u − G0
//     and h + u − G0 any more: its even entry is written over the first and
//     its odd entry over the second;
//  3. a permutation of the columns puts every output in its column, the edge
//     outputs coming from their slots.
// Each element's terms and entries are added in the order of the 1-D level,
// so every row ends exactly as adj_wavelet_one_level would leave it.
#include "adjoint_rows.h"

#include <algorithm>
#include <cstdint>

#include <cstring>

#include "adjoint_spread.h"
#include "adyx_level.h"
#include "simd_dispatch.h"

namespace {

using std::int64_t;
using adjoint::SpreadGeometry;

// rows consecutive rows of a block: column c's part lies at base + c·stride.
struct Strip {
  double* base;
  int64_t stride;
  int64_t rows;
  double* column(int64_t c) const { return base + c * stride; }
};

// Rows per strip. The slots of the edge outputs must fit in work1, and the
// done map (one bit per column) with the spare column in work2. A strip of
// up to a few hundred kilobytes stays in the second-level cache from the
// sweep to the permutation; beyond a few dozen rows a taller strip gains
// nothing per column touched.
constexpr int64_t kStripDoubles = int64_t{1} << 15;

int64_t done_map_doubles(int64_t n) { return (n + 63) / 64; }

int64_t strip_rows(int64_t m, int64_t n, int64_t slot_columns, int64_t capacity) {
  int64_t rows = std::max<int64_t>(16, kStripDoubles / n / 8 * 8);
  rows = std::min(rows, m);
  rows = std::min(rows, capacity / slot_columns);
  rows = std::min(rows, capacity - done_map_doubles(n));
  return std::max<int64_t>(rows, 1);
}

// ---- Edge outputs -----------------------------------------------------------

// slot ← slot + entry j for every row of the strip; the entry is summed term
// by term in tmp (one value per row) first, as the 1-D level sums it.
TOOLBOX_INLINE_BODY void add_entry(double* TOOLBOX_RESTRICT slot, double* TOOLBOX_RESTRICT tmp,
                                   const Strip& s, const SpreadGeometry& g, const double* h0,
                                   const double* h1, int64_t j) {
  const int64_t rows = s.rows;
  for (int64_t r = 0; r < rows; ++r) tmp[r] = 0.0;
  adjoint::for_each_term(g, j, [&](int64_t t, int64_t q) {
    const double* TOOLBOX_RESTRICT a = s.column(q);
    const double* TOOLBOX_RESTRICT d = s.column(g.h + q);
    const double w0 = h0[t], w1 = h1[t];
    for (int64_t r = 0; r < rows; ++r) tmp[r] = (w1 * d[r] + w0 * a[r]) + tmp[r];
  });
  for (int64_t r = 0; r < rows; ++r) slot[r] = slot[r] + tmp[r];
}

// Every edge output of the strip into its slot: 0.0, the entries before the
// signal that fold onto it, its own entry, the entries past the signal.
TOOLBOX_INLINE_BODY void edge_outputs(double* slots, double* tmp, const Strip& s,
                                      const SpreadGeometry& g, const double* h0,
                                      const double* h1, int flag) {
  const int64_t rows = s.rows;
  const int64_t edges = adjoint::edge_count(g);
  for (int64_t k = 0; k < edges * rows; ++k) slots[k] = 0.0;
  auto slot_of_output = [&](int64_t i) { return slots + adjoint::edge_rank(g, i) * rows; };
  for (int64_t j = 0; j < g.j0; ++j)
    add_entry(slot_of_output(adjoint::fold_target(g, j, flag)), tmp, s, g, h0, h1, j);
  for (int64_t k = 0; k < edges; ++k)
    add_entry(slots + k * rows, tmp, s, g, h0, h1, g.j0 + adjoint::edge_output(g, k));
  for (int64_t j = g.j0 + g.n; j < g.m; ++j)
    add_entry(slot_of_output(adjoint::fold_target(g, j, flag)), tmp, s, g, h0, h1, j);
}

// ---- Interior pairs -----------------------------------------------------------

// Short filters: one pass per pair, every tap in a register. a and d point at
// the lowest approximation and detail columns the pair reads (u − G0 + 1 and
// h + u − G0 + 1); column a + (G0 − 1 − g)·stride holds a[u − g].
template <int L>
TOOLBOX_INLINE_BODY void short_filter_pair(double* TOOLBOX_RESTRICT even_out,
                                           double* TOOLBOX_RESTRICT odd_out,
                                           const double* TOOLBOX_RESTRICT a,
                                           const double* TOOLBOX_RESTRICT d, int64_t stride,
                                           int64_t rows, const double* e0, const double* e1,
                                           const double* o0, const double* o1) {
  constexpr int G0 = (L + 1) / 2, G1 = L / 2;
  for (int64_t r = 0; r < rows; ++r) {
    double even = 0.0, odd = 0.0;
    for (int g = 0; g < G0; ++g) {
      const int64_t at = (G0 - 1 - g) * stride + r;
      even = (d[at] * e1[g] + a[at] * e0[g]) + even;
    }
    for (int g = 0; g < G1; ++g) {
      const int64_t at = (G0 - 1 - g) * stride + r;
      odd = (d[at] * o1[g] + a[at] * o0[g]) + odd;
    }
    even_out[r] = 0.0 + even;
    odd_out[r] = 0.0 + odd;
  }
}

template <int L>
TOOLBOX_INLINE_BODY void short_filter_sweep(const Strip& s, const SpreadGeometry& g,
                                            const double* h0, const double* h1) {
  constexpr int G0 = (L + 1) / 2, G1 = L / 2;
  double e0[G0], e1[G0], o0[G1 > 0 ? G1 : 1], o1[G1 > 0 ? G1 : 1];
  for (int k = 0; k < G0; ++k) {
    e0[k] = h0[L - 1 - 2 * k];
    e1[k] = h1[L - 1 - 2 * k];
  }
  for (int k = 0; k < G1; ++k) {
    o0[k] = h0[L - 2 - 2 * k];
    o1[k] = h1[L - 2 - 2 * k];
  }
  for (int64_t u = g.u0; u < g.u0 + g.pairs; ++u) {
    short_filter_pair<L>(s.column(u - G0), s.column(g.h + u - G0), s.column(u - G0 + 1),
                         s.column(g.h + u - G0 + 1), s.stride, s.rows, e0, e1, o0, o1);
  }
}

// Longer filters: the running sums of one entry kept in its output column,
// taps added in groups that stay in registers.
constexpr int kTapGroup = 8;

// Adds taps first_tap − 2·(g0 + k), k < G, with the coefficients u − g0 − k,
// to out; a and d are the columns of coefficient u − g0.
template <int G, bool kFirst>
TOOLBOX_INLINE_BODY void add_tap_group(double* TOOLBOX_RESTRICT out,
                                       const double* TOOLBOX_RESTRICT a,
                                       const double* TOOLBOX_RESTRICT d, int64_t stride,
                                       int64_t rows, const double* h0, const double* h1,
                                       int64_t first_tap, int64_t g0) {
  double t0[G], t1[G];
  for (int k = 0; k < G; ++k) {
    t0[k] = h0[first_tap - 2 * (g0 + k)];
    t1[k] = h1[first_tap - 2 * (g0 + k)];
  }
  for (int64_t r = 0; r < rows; ++r) {
    double sum = kFirst ? 0.0 : out[r];
    for (int k = 0; k < G; ++k) sum = (d[r - k * stride] * t1[k] + a[r - k * stride] * t0[k]) + sum;
    out[r] = sum;
  }
}

template <bool kFirst>
TOOLBOX_INLINE_BODY void add_taps(double* out, const double* a, const double* d, int64_t stride,
                                  int64_t rows, const double* h0, const double* h1,
                                  int64_t first_tap, int64_t g0, int64_t group) {
  switch (group) {
    case 1: add_tap_group<1, kFirst>(out, a, d, stride, rows, h0, h1, first_tap, g0); break;
    case 2: add_tap_group<2, kFirst>(out, a, d, stride, rows, h0, h1, first_tap, g0); break;
    case 3: add_tap_group<3, kFirst>(out, a, d, stride, rows, h0, h1, first_tap, g0); break;
    case 4: add_tap_group<4, kFirst>(out, a, d, stride, rows, h0, h1, first_tap, g0); break;
    case 5: add_tap_group<5, kFirst>(out, a, d, stride, rows, h0, h1, first_tap, g0); break;
    case 6: add_tap_group<6, kFirst>(out, a, d, stride, rows, h0, h1, first_tap, g0); break;
    case 7: add_tap_group<7, kFirst>(out, a, d, stride, rows, h0, h1, first_tap, g0); break;
    default: add_tap_group<kTapGroup, kFirst>(out, a, d, stride, rows, h0, h1, first_tap, g0); break;
  }
}

// One entry of pair u for every row: count taps from first_tap down in steps
// of two, into out, which the pair does not read.
TOOLBOX_INLINE_BODY void long_filter_entry(double* out, const Strip& s, const SpreadGeometry& g,
                                           int64_t u, const double* h0, const double* h1,
                                           int64_t first_tap, int64_t count) {
  if (count == 0) {
    for (int64_t r = 0; r < s.rows; ++r) out[r] = 0.0;
    return;
  }
  for (int64_t g0 = 0; g0 < count; g0 += kTapGroup) {
    const int64_t group = std::min<int64_t>(kTapGroup, count - g0);
    const double* a = s.column(u - g0);
    const double* d = s.column(g.h + u - g0);
    if (g0 == 0) {
      add_taps<true>(out, a, d, s.stride, s.rows, h0, h1, first_tap, g0, group);
    } else {
      add_taps<false>(out, a, d, s.stride, s.rows, h0, h1, first_tap, g0, group);
    }
  }
  for (int64_t r = 0; r < s.rows; ++r) out[r] = 0.0 + out[r];
}

TOOLBOX_INLINE_BODY void long_filter_sweep(const Strip& s, const SpreadGeometry& g,
                                           const double* h0, const double* h1) {
  const int64_t L = g.taps, G0 = (L + 1) / 2, G1 = L / 2;
  for (int64_t u = g.u0; u < g.u0 + g.pairs; ++u) {
    long_filter_entry(s.column(u - G0), s, g, u, h0, h1, L - 1, G0);
    long_filter_entry(s.column(g.h + u - G0), s, g, u, h0, h1, L - 2, G1);
  }
}

TOOLBOX_INLINE_BODY void interior_sweep(const Strip& s, const SpreadGeometry& g,
                                        const double* h0, const double* h1) {
  switch (g.taps) {
    case 1: return short_filter_sweep<1>(s, g, h0, h1);
    case 2: return short_filter_sweep<2>(s, g, h0, h1);
    case 3: return short_filter_sweep<3>(s, g, h0, h1);
    case 4: return short_filter_sweep<4>(s, g, h0, h1);
    case 5: return short_filter_sweep<5>(s, g, h0, h1);
    case 6: return short_filter_sweep<6>(s, g, h0, h1);
    case 7: return short_filter_sweep<7>(s, g, h0, h1);
    case 8: return short_filter_sweep<8>(s, g, h0, h1);
    case 9: return short_filter_sweep<9>(s, g, h0, h1);
    case 10: return short_filter_sweep<10>(s, g, h0, h1);
    case 11: return short_filter_sweep<11>(s, g, h0, h1);
    case 12: return short_filter_sweep<12>(s, g, h0, h1);
    case 13: return short_filter_sweep<13>(s, g, h0, h1);
    case 14: return short_filter_sweep<14>(s, g, h0, h1);
    case 15: return short_filter_sweep<15>(s, g, h0, h1);
    case 16: return short_filter_sweep<16>(s, g, h0, h1);
    default: return long_filter_sweep(s, g, h0, h1);
  }
}

// ---- Putting every output in its column ---------------------------------------

void copy_column(double* to, const double* from, int64_t rows) {
  std::memcpy(to, from, static_cast<std::size_t>(rows) * sizeof(double));
}

// One bit per column, kept in the bytes of a work buffer of doubles (bytes
// may alias any object).
void clear_done(unsigned char* done, int64_t n) {
  std::memset(done, 0, static_cast<std::size_t>((n + 7) / 8));
}
bool is_done(const unsigned char* done, int64_t c) { return (done[c >> 3] >> (c & 7)) & 1; }
void mark_done(unsigned char* done, int64_t c) {
  done[c >> 3] = static_cast<unsigned char>(done[c >> 3] | (1u << (c & 7)));
}

// A column's content comes from another column c ≥ 0 or from slot k, encoded
// as −1 − k.
bool is_slot(int64_t source) { return source < 0; }
int64_t slot_of(int64_t source) { return -1 - source; }

// Gives column c of the strip the content that source_of(c) names, for all c
// in 0 … n−1 at once; is_source(c) says whether column c's content is some
// column's source. The columns whose content nobody needs start chains that
// end at a slot; the remaining columns form cycles, each moved through the
// spare column.
template <class SourceOf, class IsSource>
void permute_columns(const Strip& s, int64_t n, SourceOf source_of, IsSource is_source,
                     const double* slots, unsigned char* done, double* spare) {
  clear_done(done, n);
  for (int64_t c = 0; c < n; ++c) {
    if (is_source(c)) continue;
    for (int64_t to = c;;) {
      const int64_t from = source_of(to);
      mark_done(done, to);
      if (is_slot(from)) {
        copy_column(s.column(to), slots + slot_of(from) * s.rows, s.rows);
        break;
      }
      copy_column(s.column(to), s.column(from), s.rows);
      to = from;
    }
  }
  for (int64_t c = 0; c < n; ++c) {
    if (is_done(done, c)) continue;
    mark_done(done, c);
    int64_t from = source_of(c);
    if (from == c) continue;
    copy_column(spare, s.column(c), s.rows);
    for (int64_t to = c;;) {
      if (from == c) {
        copy_column(s.column(to), spare, s.rows);
        break;
      }
      copy_column(s.column(to), s.column(from), s.rows);
      mark_done(done, from);
      to = from;
      from = source_of(to);
    }
  }
}

void place_outputs(const Strip& s, const SpreadGeometry& g, const double* slots,
                   unsigned char* done, double* spare) {
  const int64_t G0 = (g.taps + 1) / 2;
  const int64_t even_lo = g.u0 - G0, odd_lo = g.h + g.u0 - G0;
  auto source_of = [&](int64_t c) -> int64_t {
    if (c < g.i0 || c >= g.i1) return -1 - adjoint::edge_rank(g, c);
    const int64_t k = c - g.i0;
    return (k % 2 == 0 ? even_lo : odd_lo) + k / 2;
  };
  auto is_source = [&](int64_t c) {
    return (c >= even_lo && c < even_lo + g.pairs) || (c >= odd_lo && c < odd_lo + g.pairs);
  };
  permute_columns(s, g.n, source_of, is_source, slots, done, spare);
}

// ---- The pass ---------------------------------------------------------------

TOOLBOX_INLINE_BODY void strip_level(const Strip& s, const SpreadGeometry& g, const double* h0,
                                     const double* h1, int flag, double* slots,
                                     unsigned char* done, double* spare) {
  edge_outputs(slots, spare, s, g, h0, h1, flag);
  if (adjoint::has_interior(g)) interior_sweep(s, g, h0, h1);
  place_outputs(s, g, slots, done, spare);
}

using StripFn = void (*)(const Strip&, const SpreadGeometry&, const double*, const double*, int,
                         double*, unsigned char*, double*);

void strip_fallback(const Strip& s, const SpreadGeometry& g, const double* h0, const double* h1,
                    int flag, double* slots, unsigned char* done, double* spare) {
  strip_level(s, g, h0, h1, flag, slots, done, spare);
}

#if TOOLBOX_X86_DISPATCH
TOOLBOX_TARGET_AVX2 void strip_avx2(const Strip& s, const SpreadGeometry& g, const double* h0,
                                    const double* h1, int flag, double* slots,
                                    unsigned char* done, double* spare) {
  strip_level(s, g, h0, h1, flag, slots, done, spare);
}

TOOLBOX_TARGET_AVX512 void strip_avx512(const Strip& s, const SpreadGeometry& g,
                                        const double* h0, const double* h1, int flag,
                                        double* slots, unsigned char* done, double* spare) {
  strip_level(s, g, h0, h1, flag, slots, done, spare);
}
#endif

StripFn strip_for(simd::Target target) {
#if TOOLBOX_X86_DISPATCH
  if (target == simd::Target::kAvx512) return strip_avx512;
  if (target == simd::Target::kAvx2) return strip_avx2;
#endif
  (void)target;
  return strip_fallback;
}

// Lengths the strip form does not take: each row gathered into work1,
// transformed into work2 and scattered back.
void gathered_rows(simd::Target target, double* block, int64_t stride, int m, int n,
                   const double* h0, const double* h1, int L, int flag, double* work1,
                   double* work2) {
  for (int64_t r = 0; r < m; ++r) {
    for (int64_t k = 0; k < n; ++k) work1[k] = block[r + k * stride];
    adyx_level::adj_wavelet_one_level_for_target(target, work2, work1, n, h0, h1, L, flag);
    for (int64_t k = 0; k < n; ++k) block[r + k * stride] = work2[k];
  }
}

void adjoint_rows(simd::Target target, double* block, int64_t stride, int m, int n,
                  const double* h0, const double* h1, int L, int flag, double* work1,
                  double* work2, int64_t capacity) {
  if (!simd::supported(target)) target = simd::Target::kFallback;
  if (m <= 0 || n <= 0) return;
  if (n < 2 || n % 2 != 0 || L <= 0) {
    gathered_rows(target, block, stride, m, n, h0, h1, L, flag, work1, work2);
    return;
  }
  const SpreadGeometry g = adjoint::spread_geometry(n, L);
  const int64_t rows = strip_rows(m, n, adjoint::edge_count(g), capacity);
  // work1 holds the slots; work2 the done map, then the spare column (also
  // the running sum of one entry while the edge outputs are formed).
  auto* done = reinterpret_cast<unsigned char*>(work2);
  double* spare = work2 + done_map_doubles(n);
  const StripFn level = strip_for(target);
  for (int64_t r0 = 0; r0 < m; r0 += rows) {
    const Strip s{block + r0, stride, std::min<int64_t>(rows, m - r0)};
    level(s, g, h0, h1, flag, work1, done, spare);
  }
}

}  // namespace

void adj_wavelet_rows(double* block, std::int64_t stride, int m, int n, const double* h0,
                      const double* h1, int L, int flag, double* work1, double* work2,
                      std::int64_t capacity) {
  adjoint_rows(simd::best(), block, stride, m, n, h0, h1, L, flag, work1, work2, capacity);
}

void adj_wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride, int m,
                                 int n, const double* h0, const double* h1, int L, int flag,
                                 double* work1, double* work2, std::int64_t capacity) {
  adjoint_rows(target, block, stride, m, n, h0, h1, L, flag, work1, work2, capacity);
}
