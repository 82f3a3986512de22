// The entries of the adjoint level along the rows of a strip, each row's
// terms in the order of the 1-D level (adjoint_spread.h): the edge outputs
// into slots and the interior pairs into two output columns, one scalar tap
// times one column at a time. Shared by the strip row pass (adjoint_rows.cpp)
// and the level in one sweep (adjoint_one_pass.cpp), whose pairs of output
// columns the inverse level's sweep (synthesis_one_pass.cpp) also takes. Forced inline, so that
// each target's wrapper gets its own copies.
#pragma once

#include <algorithm>
#include <cstdint>

#include "kernels/simd/loop_hints.h"
#include "kernels/simd/simd_dispatch.h"
#include "kernels/simd/streaming_store.h"
#include "kernels/simd/tap_groups.h"
#include "kernels/wavelet1d/adjoint_spread.h"
#include "strip_columns.h"

namespace waveletops {

namespace adjoint_rows {

using std::int64_t;

// Where the rows of a strip read their coefficients: approximation q in
// column approx + q·stride, detail q in column detail + q·stride.
struct Coefficients {
  const double* approx;
  const double* detail;
  int64_t stride;
  const double* a(int64_t q) const { return approx + q * stride; }
  const double* d(int64_t q) const { return detail + q * stride; }
};

// ---- Edge outputs -------------------------------------------------------------

// slot ← slot + entry j for every row of the strip; the entry is summed term
// by term in sum (one value per row) first, as the 1-D level sums it.
TOOLBOX_INLINE_BODY void add_entry(double* TOOLBOX_RESTRICT slot, double* TOOLBOX_RESTRICT sum,
                                   const strip::Strip& s, const Coefficients& in,
                                   const adjoint::SpreadGeometry& g, const double* h0,
                                   const double* h1, int64_t j) {
  const int64_t rows = s.rows;
  const adjoint::Terms e = adjoint::entry_terms(g, j);
  for (int64_t r = 0; r < rows; ++r) sum[r] = 0.0;
  for (int64_t k = 0; k < e.count; ++k) {
    const int64_t t = e.first_tap - 2 * k, q = e.first_pair - k;
    const double* TOOLBOX_RESTRICT a = in.a(q);
    const double* TOOLBOX_RESTRICT d = in.d(q);
    const double w0 = h0[t], w1 = h1[t];
    for (int64_t r = 0; r < rows; ++r) sum[r] = (w1 * d[r] + w0 * a[r]) + sum[r];
  }
  for (int64_t r = 0; r < rows; ++r) slot[r] = slot[r] + sum[r];
}

// Every edge output of the strip into its slot (slot k for the k-th edge
// output): 0.0, the entries before the signal that fold onto it, its own
// entry, the entries past the signal. Slot edge_count(g) holds the running
// sums.
TOOLBOX_INLINE_BODY void edge_outputs(const strip::Slots& slots, const strip::Strip& s,
                                      const Coefficients& in, const adjoint::SpreadGeometry& g,
                                      const double* h0, const double* h1, int flag) {
  const int64_t edges = adjoint::edge_count(g);
  double* sum = slots[edges];
  for (int64_t k = 0; k < edges; ++k) std::fill(slots[k], slots[k] + s.rows, 0.0);
  auto slot_of_output = [&](int64_t i) { return slots[adjoint::edge_rank(g, i)]; };
  for (int64_t j = 0; j < g.j0; ++j)
    add_entry(slot_of_output(adjoint::fold_target(g, j, flag)), sum, s, in, g, h0, h1, j);
  for (int64_t k = 0; k < edges; ++k)
    add_entry(slots[k], sum, s, in, g, h0, h1, g.j0 + adjoint::edge_output(g, k));
  for (int64_t j = g.j0 + g.n; j < g.m; ++j)
    add_entry(slot_of_output(adjoint::fold_target(g, j, flag)), sum, s, in, g, h0, h1, j);
}

// ---- Interior pairs -----------------------------------------------------------
// The fold-back gives an interior output 0.0 + s for its entry s; an entry is
// a sum that starts at +0.0, which no addition turns into −0.0, so 0.0 + s is
// s bit for bit and the loops store s.

// Two output columns from the same C columns of each half, over rows rows:
// entries(A, D, first, second) sets a row's two outputs from A[k] and D[k],
// which lie in columns a + column(k)·stride and d + column(k)·stride, with
// column(k) = C − 1 − k when kReversed, else k. Each row reads its columns
// before the pair writes it and no other row's, so the rows are
// independent.
//
// With stream set, the output columns' whole cache lines bypass the caches
// (streaming_store.h); both columns must then start at the same place in a
// line. The rows before the first line boundary and those of a last partial
// line are stored plainly.
template <int C, bool kReversed, class Entries>
TOOLBOX_INLINE_BODY void pair_rows(double* TOOLBOX_RESTRICT first_out,
                                   double* TOOLBOX_RESTRICT second_out,
                                   const double* TOOLBOX_RESTRICT a,
                                   const double* TOOLBOX_RESTRICT d, int64_t stride,
                                   int64_t rows, Entries entries, strip::NextColumns next,
                                   bool stream) {
  const auto row = [&](int64_t r, double& first, double& second) TOOLBOX_INLINE_LAMBDA {
    double A[C], D[C];
    for (int k = 0; k < C; ++k) {
      const int64_t column = kReversed ? C - 1 - k : k;
      A[k] = a[column * stride + r];
      D[k] = d[column * stride + r];
    }
    entries(A, D, first, second);
  };
  const auto plain_rows = [&](int64_t r0, int64_t r1) TOOLBOX_INLINE_LAMBDA {
    for (int64_t r = r0; r < r1; ++r) row(r, first_out[r], second_out[r]);
  };
  if (!stream) {
    strip::rows_fetching(rows, next, plain_rows);
    return;
  }
  const int64_t head = std::min(rows, streaming::doubles_to_line(first_out));
  plain_rows(0, head);
  // Runs are a line long, or all the rows when there is no next column.
  strip::rows_fetching(rows - head, next.from_row(head),
                       [&](int64_t r0, int64_t r1) TOOLBOX_INLINE_LAMBDA {
    int64_t r = head + r0;
    for (; r + kCacheLineDoubles <= head + r1; r += kCacheLineDoubles) {
      double first[kCacheLineDoubles], second[kCacheLineDoubles];
      for (int64_t k = 0; k < kCacheLineDoubles; ++k) row(r + k, first[k], second[k]);
      streaming::store_line(first_out + r, first);
      streaming::store_line(second_out + r, second);
    }
    plain_rows(r, head + r1);
  });
}

// Short filters: one pass per pair, every tap in a register. a and d point at
// the lowest approximation and detail columns the pair reads (u − G0 + 1 and
// h + u − G0 + 1); column a + (G0 − 1 − g)·stride holds a[u − g].
template <int L>
TOOLBOX_INLINE_BODY void short_filter_pair(double* TOOLBOX_RESTRICT even_out,
                                           double* TOOLBOX_RESTRICT odd_out,
                                           const double* TOOLBOX_RESTRICT a,
                                           const double* TOOLBOX_RESTRICT d, int64_t stride,
                                           int64_t rows, const adjoint::SpreadShortTaps<L>& taps,
                                           strip::NextColumns next, bool stream) {
  pair_rows<adjoint::SpreadShortTaps<L>::G0, true>(
      even_out, odd_out, a, d, stride, rows,
      [&](const double* A, const double* D, double& even, double& odd) TOOLBOX_INLINE_LAMBDA {
        even = taps.even(A, D);
        odd = taps.odd(A, D);
      },
      next, stream);
}

// The sweeps over output columns (adjoint_one_pass.cpp, synthesis_one_pass.cpp)
// take their pairs in groups of kGroupPairs on blocks of more than kChunkRows
// rows: every pair of a group over kChunkRows rows, then the next rows, so
// that the group's input columns are read from memory or the second cache
// level once and the rest of the time from the first.
constexpr int64_t kGroupPairs = 4;
constexpr int64_t kChunkRows = 512;

inline int64_t group_pairs(int64_t m) { return m > kChunkRows ? kGroupPairs : 1; }

// Longer filters: the running sums of one entry kept in its output column,
// taps added in groups that stay in registers (tap_groups.h), each group as
// the 1-D level adds it (adjoint::add_entry_taps) with the rows of the strip
// for its outputs.

// One entry of pair u for every row: count (≥ 1) taps from first_tap down in
// steps of two, into out, which the pair does not read.
TOOLBOX_INLINE_BODY void long_filter_entry(double* out, const strip::Strip& s,
                                           const Coefficients& in, int64_t u, const double* h0,
                                           const double* h1, int64_t first_tap, int64_t count) {
  tap_groups::for_each(count, [&](auto size, auto first, int64_t g0) TOOLBOX_INLINE_LAMBDA {
    adjoint::add_entry_taps<decltype(size)::value, decltype(first)::value>(
        out, in.a(u - g0), in.d(u - g0), s.rows, in.stride, h0, h1, first_tap, g0);
  });
}

}  // namespace adjoint_rows

}  // namespace waveletops
