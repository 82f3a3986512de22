// The row pass of aidyx2, a strip of rows at a time, in place.
//
// With h = n/2 and start = 1 − ⌊L/2⌋, interior coefficient r of a row
// (lo ≤ r < hi, adj_inv_wavelet_one_level_interior) sums, taps k ascending
// from 0.0, x[start + 2r + k]·h0[k] (approximation) and ·h1[k] (detail): the
// order in which the one-level kernel sums each row's interior. Position p
// of the row lies in the column that approximation r (p = start + 2r) or
// detail r (p = start + 2r + 1) ends in, positions taken modulo n: column r
// or h + r. For each strip:
//  1. the edge coefficients (the others) are computed from the intact strip
//     into slots, by the scatter over all the strip's rows at once or, for
//     flag 1's closed-form rows, a row at a time from its few edge samples;
//  2. the interior coefficients are computed in increasing r from whole
//     columns; once r is in, positions start + 2r and start + 2r + 1 are
//     read by no later coefficient, so approximation r and detail r replace
//     them where they lie, in columns r and h + r. A window that reaches
//     past position n − 1 + start wraps round to columns of the first edge
//     coefficients (r < lo), which keep their samples until step 3;
//  3. the edges move from their slots into their columns.
#include "transposed_synthesis_rows.h"

#include <algorithm>
#include <cstdint>

#include "kernels/simd/fixed_length.h"
#include "kernels/simd/loop_hints.h"
#include "kernels/simd/tap_groups.h"
#include "kernels/wavelet1d/coefficient_fold.h"
#include "strip_columns.h"

namespace waveletops {

namespace {

using std::int64_t;
using strip::Strip;

struct Geometry {
  int64_t n;
  int64_t h;
  int64_t start;
  int64_t lo;  // interior coefficients lo … hi − 1
  int64_t hi;
  // Edge coefficients: 0 … edge_lo − 1 and edge_hi … h − 1.
  int64_t edge_lo;
  int64_t edge_hi;
  CoefficientRange read;  // the edges read samples outside read.begin … read.end − 1

  int64_t edges() const { return edge_lo + (h - edge_hi); }
  int64_t edge_coefficient(int64_t e) const { return e < edge_lo ? e : edge_hi + (e - edge_lo); }
  // The column holding position start + q (0 ≤ q < 2n) of every row.
  int64_t column_at(int64_t q) const {
    if (q >= n) q -= n;
    return q % 2 == 0 ? q / 2 : h + q / 2;
  }
  int64_t column_of(int64_t p) const { return column_at(wavelet::positive_remainder(p - start, n)); }
};

// The first position coefficient 0's window reads.
int64_t window_start(int L) { return 1 - L / 2; }

Geometry geometry(int64_t n, int L, int flag) {
  const CoefficientRange interior = adj_inv_wavelet_one_level_interior(static_cast<int>(n), L, flag);
  const int64_t h = n / 2;
  return {n,
          h,
          window_start(L),
          interior.begin,
          interior.end,
          std::min(interior.begin, h),
          std::max(interior.begin, interior.end),
          adj_inv_wavelet_one_level_edge_samples(static_cast<int>(n), L, flag)};
}

// Slots of a strip: two for each edge coefficient (approximation, detail),
// then two for the running sums of filters longer than one group of taps.
int64_t slot_count(const Geometry& g) { return 2 * g.edges() + 2; }

// Adds taps k0 … k0 + G − 1 of interior coefficient r to the running sums
// a[row], d[row] of the strip's rows; the first group starts them from 0.0.
// Tap k reads position start + 2r + k.
template <int G, bool kFirst>
TOOLBOX_INLINE_BODY void add_tap_group(double* a, double* d, const Strip& s, const Geometry& g,
                                       const double* h0, const double* h1, int64_t r, int64_t k0,
                                       strip::NextColumns next) {
  const double* x[G];
  double t0[G], t1[G];
  for (int j = 0; j < G; ++j) {
    x[j] = s.column(g.column_at(2 * r + k0 + j));
    t0[j] = h0[k0 + j];
    t1[j] = h1[k0 + j];
  }
  // a and d may be the columns of taps 0 and 1 (see interior_body).
  strip::add_tap_group_to_rows<G, kFirst>(s.rows, next, x, t0, t1, a, d);
}

// Step 2 for one strip. Coefficient r's two columns are read by its own
// first two taps and by no later coefficient. With one group of taps each
// row of them is read and then overwritten in the same step, so the sums go
// straight there; with more groups they build up in sum_a and sum_d and
// replace the columns afterwards.
TOOLBOX_INLINE_BODY void interior_body(const Strip& s, const Geometry& g, const double* h0,
                                       const double* h1, int64_t L, double* sum_a,
                                       double* sum_d) {
  if (L <= tap_groups::kSize) {
    // Coefficient r + 1 reads columns r + ⌈L/2⌉ and h + r + ⌊L/2⌋ last;
    // those of r + 2 are asked for while r runs.
    const int64_t ahead = L / 2 + 1;
    for (int64_t r = g.lo; r < g.hi; ++r) {
      strip::NextColumns next;
      if (g.h + r + ahead < g.n) next = {s.column(r + ahead), s.column(g.h + r + ahead)};
      double* a = s.column(r);
      double* d = s.column(g.h + r);
      fixed_length::dispatch<tap_groups::kSize>(L, [&](auto size) TOOLBOX_INLINE_LAMBDA {
        add_tap_group<decltype(size)::value, true>(a, d, s, g, h0, h1, r, 0, next);
      });
    }
    return;
  }
  for (int64_t r = g.lo; r < g.hi; ++r) {
    tap_groups::for_each(L, [&](auto size, auto first, int64_t k0) TOOLBOX_INLINE_LAMBDA {
      add_tap_group<decltype(size)::value, decltype(first)::value>(sum_a, sum_d, s, g, h0, h1, r,
                                                                   k0, strip::NextColumns{});
    });
    strip::copy_column(s.column(r), sum_a, s.rows);
    strip::copy_column(s.column(g.h + r), sum_d, s.rows);
  }
}

TOOLBOX_PER_TARGET(interior, interior_body,
                   (const Strip& s, const Geometry& g, const double* h0, const double* h1,
                    int64_t L, double* sum_a, double* sum_d),
                   (s, g, h0, h1, L, sum_a, sum_d))

// Where a strip's edges read and write: the sample table (n entries), the
// approximation and detail tables (h entries each), one row's edge samples
// and one row's edge coefficients (n doubles each), in work2 (4n doubles).
struct EdgeTables {
  const double** samples;
  double** approximation;
  double** detail;
  double* row;
  double* coefficients;
};

EdgeTables edge_tables(double* work2, int64_t n) {
  // Work memory holds no objects yet: its first 2n doubles' room becomes
  // the three tables of pointers, the rest stays doubles.
  auto* pointers = reinterpret_cast<double**>(work2);
  static_assert(sizeof(double*) <= sizeof(double));
  return {const_cast<const double**>(pointers), pointers + n, pointers + n + n / 2, work2 + 2 * n,
          work2 + 3 * n};
}

// Step 1 for one strip: edge coefficient e into slots 2e and 2e + 1.
void strip_edges(const Strip& s, const Geometry& g, const TransposedSynthesisFilters& f,
                 double* slots, const EdgeTables& t) {
  const int64_t rows = s.rows;
  const auto each_read_sample = [&](auto visit) {
    for (int64_t p = 0; p < g.read.begin; ++p) visit(p);
    for (int64_t p = g.read.end; p < g.n; ++p) visit(p);
  };
  each_read_sample([&](int64_t p) { t.samples[p] = s.column(g.column_of(p)); });
  for (int64_t e = 0; e < g.edges(); ++e) {
    const int64_t q = g.edge_coefficient(e);
    t.approximation[q] = slots + 2 * e * rows;
    t.detail[q] = slots + (2 * e + 1) * rows;
  }
  if (adj_inv_wavelet_one_level_edges_of_rows(t.approximation, t.detail, t.samples, rows,
                                              static_cast<int>(g.n), f))
    return;
  for (int64_t k = 0; k < rows; ++k) {
    each_read_sample([&](int64_t p) { t.row[p] = t.samples[p][k]; });
    adj_inv_wavelet_one_level_edges(t.coefficients, t.coefficients + g.h, t.row,
                                    static_cast<int>(g.n), f);
    for (int64_t e = 0; e < g.edges(); ++e) {
      const int64_t q = g.edge_coefficient(e);
      t.approximation[q][k] = t.coefficients[q];
      t.detail[q][k] = t.coefficients[g.h + q];
    }
  }
}

}  // namespace

std::int64_t adj_inv_wavelet_rows_input_column(std::int64_t c, std::int64_t n, int L) {
  const Geometry g{n, n / 2, window_start(L), 0, 0, 0, 0, {0, 0}};
  return g.column_of(c);
}

std::int64_t adj_inv_wavelet_rows_capacity(int n, int L, int flag) {
  // Strips of up to 512 rows (strip_columns.h) for the slots of up to eight
  // edge coefficients; more edges take fewer rows.
  constexpr int64_t kMostRows = 512, kFullSlots = 18;
  const int64_t slots = slot_count(geometry(n, L, flag));
  return std::max(4 * int64_t{n}, std::min(slots, kFullSlots) * kMostRows);
}

void adj_inv_wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride,
                                     int m, int n, const TransposedSynthesisFilters& filters,
                                     double* work1, double* work2, std::int64_t capacity,
                                     const parallel::Crew& crew) {
  if (m <= 0 || n < 2) return;
  const Geometry g = geometry(n, filters.L, filters.flag);
  const auto interior = interior_for(target);
  const int64_t slots = slot_count(g);
  const int64_t boundary = g.edges();
  // The strip frame spreads its slots over both buffers: asking it for
  // twice as many keeps every slot in work1 and leaves work2 to the tables.
  strip::for_each_strip(block, stride, m, 2 * slots, work1, work2, capacity,
                        [&](const Strip& s, const strip::Slots& buffers) {
    double* slot = buffers.work1;
    strip_edges(s, g, filters, slot, edge_tables(buffers.work2, g.n));
    if (g.hi > g.lo)
      interior(s, g, filters.h0, filters.h1, filters.L, slot + (slots - 2) * s.rows,
               slot + (slots - 1) * s.rows);
    for (int64_t e = 0; e < boundary; ++e) {
      const int64_t q = g.edge_coefficient(e);
      strip::copy_column(s.column(q), slot + 2 * e * s.rows, s.rows);
      strip::copy_column(s.column(g.h + q), slot + (2 * e + 1) * s.rows, s.rows);
    }
  }, crew);
}

}  // namespace waveletops
