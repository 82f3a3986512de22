// The row pass of aidyx2, a strip of rows at a time.
//
// Interior coefficient r of every row of the strip sums, taps k ascending
// from 0.0, segment(2r + 1 − ⌊L/2⌋ + k)·h[k] over the strip's column
// segments: the order in which the one-level kernel sums each row's interior
// (the analysis loop over the reversed taps), so the rows agree bit for bit.
#include <algorithm>
#include <cstdint>

#include "kernels/simd/simd_dispatch.h"
#include "kernels/simd/streaming_store.h"
#include "strip_columns.h"
#include "transposed_synthesis_rows.h"

namespace waveletops {

namespace {

using std::int64_t;

// to[0 … count − 1] = from[…], the whole cache lines of `to` stored around
// the caches (the caller fences).
TOOLBOX_INLINE_BODY void store_around_caches(double* to, const double* from, int64_t count) {
  const int64_t head = std::min(count, streaming::doubles_to_line(to));
  std::copy(from, from + head, to);
  int64_t r = head;
  for (; r + kCacheLineDoubles <= count; r += kCacheLineDoubles)
    streaming::store_line(to + r, from + r);
  std::copy(from + r, from + count, to + r);
}

// Pairs ahead whose two new columns a pair asks for: a strip's column runs
// are too short for the processor's prefetchers to follow.
constexpr int64_t kAhead = 2;

// Every cache line of the S doubles from p on, the last included when p
// does not start a line.
template <int64_t S>
TOOLBOX_INLINE_BODY void prefetch_segment(const double* p) {
  for (int64_t k = 0; k < S; k += kCacheLineDoubles) TOOLBOX_PREFETCH_READ(p + k);
  TOOLBOX_PREFETCH_READ(p + S - 1);
}

// Coefficients lo … hi − 1 of both halves of count ≤ S rows into out, the
// strip's outputs column by column (column c at out + c·S), except that a
// full strip stores approximations direct … hi − 1 straight into their
// columns, around the caches.
template <int64_t S>
TOOLBOX_INLINE_BODY void interior_segments(double* TOOLBOX_RESTRICT out, double* strip,
                                           int64_t stride, int64_t count, int64_t n,
                                           const double* h0, const double* h1, int64_t L,
                                           int64_t lo, int64_t hi, int64_t direct) {
  const int64_t half = n / 2;
  const int64_t first = 1 - L / 2;  // window start of coefficient 0
  if (count == S) {
    for (int64_t r = lo; r < hi; ++r) {
      double a[S], d[S];
      for (int64_t k = 0; k < S; ++k) a[k] = d[k] = 0.0;
      const double* window = strip + (2 * r + first) * stride;
      if (r + kAhead < hi) {
        const double* next = window + (2 * kAhead + L - 2) * stride;
        prefetch_segment<S>(next);
        prefetch_segment<S>(next + stride);
      }
      for (int64_t j = 0; j < L; ++j) {
        const double* segment = window + j * stride;
        const double t0 = h0[j], t1 = h1[j];
        for (int64_t k = 0; k < S; ++k) {
          a[k] = a[k] + segment[k] * t0;
          d[k] = d[k] + segment[k] * t1;
        }
      }
      if (r >= direct) {
        store_around_caches(strip + r * stride, a, S);
      } else {
        std::copy(a, a + S, out + r * S);
      }
      std::copy(d, d + S, out + (half + r) * S);
    }
    return;
  }
  // A partial strip: the same sums over its rows alone.
  for (int64_t r = lo; r < hi; ++r) {
    double* a = out + r * S;
    double* d = out + (half + r) * S;
    for (int64_t k = 0; k < count; ++k) a[k] = d[k] = 0.0;
    const double* window = strip + (2 * r + first) * stride;
    for (int64_t j = 0; j < L; ++j) {
      const double* segment = window + j * stride;
      for (int64_t k = 0; k < count; ++k) {
        a[k] = a[k] + segment[k] * h0[j];
        d[k] = d[k] + segment[k] * h1[j];
      }
    }
  }
}

TOOLBOX_INLINE_BODY void interior_body(double* out, double* strip, int64_t stride, int64_t count,
                                       int64_t n, const double* h0, const double* h1, int64_t L,
                                       int64_t lo, int64_t hi, int64_t direct) {
  interior_segments<kTransposedStripRows>(out, strip, stride, count, n, h0, h1, L, lo, hi,
                                          direct);
}

TOOLBOX_PER_TARGET(interior, interior_body,
                   (double* out, double* strip, int64_t stride, int64_t count, int64_t n,
                    const double* h0, const double* h1, int64_t L, int64_t lo, int64_t hi,
                    int64_t direct),
                   (out, strip, stride, count, n, h0, h1, L, lo, hi, direct))

}  // namespace

void adj_inv_wavelet_rows_strip_for_target(simd::Target target, double* strip, std::int64_t stride,
                                           std::int64_t count, int n,
                                           const TransposedSynthesisFilters& filters,
                                           double* work, bool stream) {
  constexpr int64_t S = kTransposedStripRows;
  const int64_t half = n / 2;
  double* out = work;          // S·n: the strip's outputs, column by column
  double* row = out + S * n;   // one row's edge samples
  double* edges = row + n;     // one row's edge coefficients
  const CoefficientRange interior = adj_inv_wavelet_one_level_interior(n, filters.L, filters.flag);
  const CoefficientRange read = adj_inv_wavelet_one_level_edge_samples(n, filters.L, filters.flag);
  // Edges that are a scatter go over the strip's columns once for all its
  // rows; the closed-form rows of flag 1, a row at a time.
  const bool edges_done = adj_inv_wavelet_one_level_edges_of_rows(out, out + half * S, S, strip,
                                                                  stride, count, n, filters);
  for (int64_t k = 0; k < count && !edges_done; ++k) {
    for (int64_t c = 0; c < read.begin; ++c) row[c] = strip[k + c * stride];
    for (int64_t c = read.end; c < n; ++c) row[c] = strip[k + c * stride];
    adj_inv_wavelet_one_level_edges(edges, edges + half, row, n, filters);
    const auto place = [&](int64_t from, int64_t to) {
      for (int64_t r = from; r < to; ++r) {
        out[r * S + k] = edges[r];
        out[(half + r) * S + k] = edges[half + r];
      }
    };
    place(0, std::min(interior.begin, half));
    place(std::max(interior.begin, interior.end), half);
  }
  // The interior last, from the strip's columns as they were (the edges
  // have read theirs). A full strip that streams stores each approximation
  // from direct on into its column as soon as no later pair reads that
  // column (pair r reads columns 2r + first … 2r + first + L − 1, first =
  // 1 − ⌊L/2⌋), so that only the rest goes through out.
  const int64_t direct =
      stream && count == S ? std::max<int64_t>(interior.begin, filters.L / 2 - 2) : half;
  if (interior.end > interior.begin)
    interior_for(target)(out, strip, stride, count, n, filters.h0, filters.h1, filters.L,
                         interior.begin, interior.end, direct);
  const bool direct_done = direct < interior.end;
  const auto move = [&](int64_t from, int64_t to) {
    for (int64_t c = from; c < to; ++c) {
      if (stream) {
        store_around_caches(strip + c * stride, out + c * S, count);
      } else {
        std::copy(out + c * S, out + c * S + count, strip + c * stride);
      }
    }
  };
  if (direct_done) {
    move(0, direct);
    move(interior.end, n);
  } else {
    move(0, n);
  }
  if (!stream) return;
  streaming::fence();
}

}  // namespace waveletops
