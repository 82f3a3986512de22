// The adjoint level on every row of a block, a strip of rows at a time
// (adjoint_rows.h).
//
// In the terms of adjoint_spread.h, each row's outputs split into edge outputs and interior pairs. For each strip:
//  1. the columns the edge outputs read are completed from the source where
//     their elements are not in y yet, and the edge outputs are computed from
//     the intact strip in the fold-back's order, into slots (one column of
//     the strip's height each);
//  2. the interior pairs are computed in increasing u from whole columns, one
//     scalar tap times one column at a time: pair u reads the approximation
//     columns u − G0 + 1 … u and the detail columns h + u − G0 + 1 … h + u,
//     of which u and h + u are completed from the source just before (so the
//     copy of the source costs no pass of its own), and once it is done
//     nothing reads columns u − G0 and h + u − G0 any more: its even entry is
//     written over the first, its odd entry over the second;
//  3. the edge outputs go from their slots into the columns no pair wrote, in
//     increasing order.
// Every row's output i then lies in column source_column(i), the same column
// for every strip. A strip whose approximation columns lie wholly in y or
// wholly in the source, and its detail columns alike (every strip of the
// drivers' levels, whose ready part is a quarter of the block), copies
// nothing: the pairs read the columns where they lie and write into y.
//
// Each element's terms and entries are added in the order of the 1-D level,
// so every row ends exactly as adj_wavelet_one_level would leave it.
#include "adjoint_rows.h"

#include <algorithm>
#include <cstdint>

#include "kernels/simd/fixed_length.h"
#include "kernels/simd/loop_hints.h"
#include "kernels/simd/simd_dispatch.h"
#include "kernels/simd/streaming_store.h"
#include "kernels/wavelet1d/adjoint_level.h"
#include "kernels/wavelet1d/adjoint_spread.h"
#include "adjoint_row_entries.h"
#include "row_pass_frame.h"
#include "strip_columns.h"

namespace waveletops {

namespace adjoint_rows {

namespace {

using adjoint::SpreadGeometry;
using strip::Slots;
using strip::Strip;

// Where the strip's elements that are not in y yet come from: rows from
// ready_rows on in the columns below n_ready, and every row of the other
// columns, lie at base + c·stride.
struct StripSource {
  const double* base;  // the source's element at the strip's first row, column 0
  int64_t n_ready;
  int64_t ready_rows;
};

// A strip whose approximation columns each lie wholly in y or wholly in the
// source, and its detail columns alike, reads them where they lie: the pairs
// write their entries into y over columns no later pair reads in y, and none
// reads the source's. Copying them into y first would cost a pass over the
// strip of its own. Returns false for a strip whose ready columns end inside
// a half, or that straddles the ready rows (adjoint_level2D cuts its strips
// there); it copies its columns in.
bool coefficients_where_they_lie(const Strip& s, const StripSource& from, int64_t h,
                                 Coefficients* in) {
  const double* base[2];
  for (int half = 0; half < 2; ++half) {
    const int64_t c0 = half * h, c1 = c0 + h;
    if (from.ready_rows >= s.rows && from.n_ready >= c1) {
      base[half] = s.column(c0);
    } else if (from.ready_rows == 0 || from.n_ready <= c0) {
      base[half] = from.base + c0 * s.stride;
    } else {
      return false;
    }
  }
  *in = {base[0], base[1], s.stride};
  return true;
}

// Column c of the strip, completed from the source.
void copy_column_in(const Strip& s, const StripSource& from, int64_t c) {
  const int64_t first = c < from.n_ready ? from.ready_rows : 0;
  if (first < s.rows)
    strip::copy_column(s.column(c) + first, from.base + c * s.stride + first, s.rows - first);
}

// Asks for column c of the strip: its part already in y and the source's
// part that its copy-in will read.
void prefetch_column(const Strip& s, const StripSource& from, int64_t c) {
  const int64_t first = c < from.n_ready ? from.ready_rows : 0;
  strip::prefetch_doubles(s.column(c), first);
  if (first < s.rows) strip::prefetch_doubles(from.base + c * s.stride + first, s.rows - first);
}

// Which columns a strip copies in before its edge outputs (approximation
// columns k and detail columns h + k with k < early_end or k ≥ late_begin):
// those the edge outputs read. The pairs copy in the others, column u and
// h + u just before pair u, so that each column is copied in right before it
// is first read. A strip that reads its coefficients where they lie copies
// nothing in.
struct CopyPlan {
  bool copies;
  int64_t early_end;
  int64_t late_begin;
};


// Before pair u: its newest columns copied in, and those of the pair
// kPrefetchPairs ahead asked for. A strip that reads its coefficients where
// they lie copies nothing and hands those columns back instead, for the pair
// to ask for (a line at a time as it goes through its rows, see
// strip::rows_fetching, when it can).
constexpr int64_t kPrefetchPairs = 4;

TOOLBOX_INLINE_BODY strip::NextColumns columns_for_pair(const Strip& s, const StripSource& from,
                                                        const Coefficients& in,
                                                        const CopyPlan& plan, int64_t h, int64_t u,
                                                        int64_t u_end) {
  if (!plan.copies) {
    if (u + kPrefetchPairs >= u_end) return {};
    return {in.a(u + kPrefetchPairs), in.d(u + kPrefetchPairs)};
  }
  if (u >= plan.early_end && u < plan.late_begin) {
    copy_column_in(s, from, u);
    copy_column_in(s, from, h + u);
  }
  if (u + kPrefetchPairs < u_end) {
    prefetch_column(s, from, u + kPrefetchPairs);
    prefetch_column(s, from, h + u + kPrefetchPairs);
  }
  return {};
}

template <int L>
TOOLBOX_INLINE_BODY void short_filter_sweep(const Strip& s, const StripSource& from,
                                            const Coefficients& in, const CopyPlan& plan,
                                            const RowLayout& lay, const double* h0,
                                            const double* h1) {
  const adjoint::SpreadShortTaps<L> taps(h0, h1);
  for (int64_t p = 0; p < lay.g.pairs; ++p) {
    const strip::NextColumns next =
        columns_for_pair(s, from, in, plan, lay.g.h, lay.g.u0 + p, lay.g.u0 + lay.g.pairs);
    // The lowest coefficient pair u0 + p reads is even_lo + p + 1.
    short_filter_pair<L>(s.column(lay.even_lo + p), s.column(lay.odd_lo + p),
                         in.a(lay.even_lo + p + 1), in.d(lay.even_lo + p + 1), in.stride, s.rows,
                         taps, next, lay.stream);
  }
}

TOOLBOX_INLINE_BODY void long_filter_sweep(const Strip& s, const StripSource& from,
                                           const Coefficients& in, const CopyPlan& plan,
                                           const RowLayout& lay, const double* h0,
                                           const double* h1) {
  const SpreadGeometry& g = lay.g;
  const int64_t L = g.taps;
  for (int64_t p = 0; p < g.pairs; ++p) {
    const int64_t u = g.u0 + p;
    // Each entry sweeps the rows once per group of taps: the next columns are
    // asked for whole.
    const strip::NextColumns next = columns_for_pair(s, from, in, plan, g.h, u, g.u0 + g.pairs);
    if (next.first != nullptr) {
      strip::prefetch_doubles(next.first, s.rows);
      strip::prefetch_doubles(next.second, s.rows);
    }
    long_filter_entry(s.column(lay.even_lo + p), s, in, u, h0, h1, L - 1, (L + 1) / 2);
    long_filter_entry(s.column(lay.odd_lo + p), s, in, u, h0, h1, L - 2, L / 2);
  }
}

TOOLBOX_INLINE_BODY void interior_sweep(const Strip& s, const StripSource& from,
                                        const Coefficients& in, const CopyPlan& plan,
                                        const RowLayout& lay, const double* h0,
                                        const double* h1) {
  const auto short_filter = [&](auto length) TOOLBOX_INLINE_LAMBDA {
    short_filter_sweep<decltype(length)::value>(s, from, in, plan, lay, h0, h1);
  };
  if (fixed_length::dispatch<16>(lay.g.taps, short_filter)) return;
  long_filter_sweep(s, from, in, plan, lay, h0, h1);
}

// ---- One strip of rows --------------------------------------------------------

CopyPlan copy_plan(const SpreadGeometry& g, bool copies) {
  if (!copies) return {false, 0, 0};
  if (!adjoint::has_interior(g)) return {true, g.h, g.h};
  // Pair u reads the coefficients u − G0 + 1 … u; the edge outputs read those
  // up to pair u0 − 1 and those from pair u1 − G0 + 1 on (u1 the end of the
  // pairs).
  const int64_t G0 = (g.taps + 1) / 2;
  const int64_t early_end = std::min(g.h, g.u0 + 1);
  return {true, early_end, std::max(early_end, g.u0 + g.pairs - G0 - 1)};
}

TOOLBOX_INLINE_BODY void strip_level(const Strip& s, const StripSource& from, const RowLayout& lay,
                                     const double* h0, const double* h1, int flag,
                                     const Slots& slots) {
  const SpreadGeometry& g = lay.g;
  Coefficients in{s.base, s.column(g.h), s.stride};
  const CopyPlan plan = copy_plan(g, !coefficients_where_they_lie(s, from, g.h, &in));
  for (int64_t k = 0; plan.copies && k < g.h; ++k) {
    if (k == plan.early_end) k = plan.late_begin;
    if (k >= g.h) break;
    copy_column_in(s, from, k);
    copy_column_in(s, from, g.h + k);
  }
  edge_outputs(slots, s, in, g, h0, h1, flag);
  if (adjoint::has_interior(g)) interior_sweep(s, from, in, plan, lay, h0, h1);
}

// Rows r0 … r0 + rows − 1 of the block as a strip, and where its elements
// not yet in y come from.
Strip strip_of(const Block& b, int64_t r0, int64_t rows) { return {b.y + r0, b.stride, rows}; }
StripSource source_of_strip(const Block& b, int64_t r0, int64_t rows) {
  return {b.source ? b.source + r0 : nullptr, b.n_ready,
          std::clamp<int64_t>(b.m_ready - r0, 0, rows)};
}

// Row lengths the strip form does not take: each row gathered into work1,
// transformed into work2 and scattered back.
void gathered_rows(simd::Target target, const Block& b, const double* h0, const double* h1, int L,
                   int flag, double* work1, double* work2) {
  const Strip whole = strip_of(b, 0, b.m);
  const StripSource from = source_of_strip(b, 0, b.m);
  for (int64_t c = 0; c < b.n; ++c) copy_column_in(whole, from, c);
  const int n = static_cast<int>(b.n);
  for (int64_t r = 0; r < b.m; ++r) {
    for (int64_t k = 0; k < b.n; ++k) work1[k] = b.y[r + k * b.stride];
    adyx_level::adj_wavelet_one_level_for_target(target, work2, work1, n, h0, h1, L, flag);
    for (int64_t k = 0; k < b.n; ++k) b.y[r + k * b.stride] = work2[k];
  }
}

// Blocks of at least this many bytes write their row pass around the caches:
// at 2048 × 2048 the pass reads the coefficients from memory and its output
// lines are in no cache, and plain stores would read each of them first, so
// the pass would move three times the image through memory where a copy moves
// two. Blocks a quarter that size, whose output the column pass finds in
// cache, gain nothing, and smaller ones lose.
constexpr int64_t kStreamingBytes = int64_t{16} << 20;

// Whether the row pass of the block streams its output: a large block whose
// columns all start at the same place in a cache line.
bool streams_rows(const Block& b) {
  return streaming::kBypassesCache && b.stride % kCacheLineDoubles == 0 &&
         b.m * b.n * static_cast<int64_t>(sizeof(double)) >= kStreamingBytes;
}

// The pass as the row-pass frame runs it: the edge outputs wait in the slots
// of the frame and go to the columns no pair wrote.
struct RowPass {
  // One slot for the running sums of an edge output's entry.
  static constexpr int64_t kBodySlots = 1;
  RowLayout lay;
  Block block;
  int64_t boundary_slots() const { return adjoint::edge_count(lay.g); }
  int64_t slot_column(int64_t k) const { return lay.free_column(k); }
};

TOOLBOX_INLINE_BODY void strip_body(const Strip& s, const RowPass& pass, const double* h0,
                                    const double* h1, int64_t, int flag, const Slots& slots) {
  const int64_t r0 = s.base - pass.block.y;
  strip_level(s, source_of_strip(pass.block, r0, s.rows), pass.lay, h0, h1, flag, slots);
  // The strip's streaming stores are ordered before its thread reports done.
  if (pass.lay.stream) streaming::fence();
}

TOOLBOX_PER_TARGET(strip, strip_body,
                   (const Strip& s, const RowPass& pass, const double* h0, const double* h1,
                    int64_t L, int flag, const Slots& slots),
                   (s, pass, h0, h1, L, flag, slots))

}  // namespace

RowLayout row_layout(const Block& b, int L) {
  const SpreadGeometry g = adjoint::spread_geometry(b.n, L);
  if (!adjoint::has_interior(g)) return {g, 0, 0, false};
  const int64_t G0 = (g.taps + 1) / 2;
  return {g, g.u0 - G0, g.h + g.u0 - G0, streams_rows(b)};
}

void adj_wavelet_rows_for_target(simd::Target target, const Block& b, const double* h0,
                                 const double* h1, int L, int flag, double* work1, double* work2,
                                 int64_t capacity, const parallel::Crew& crew) {
  if (!simd::supported(target)) target = simd::Target::kFallback;
  if (b.n < 2 || b.n % 2 != 0) {
    gathered_rows(target, b, h0, h1, L, flag, work1, work2);
    return;
  }
  if (strip::settle_trivial_pass(b.y, b.stride, b.m, b.n, L)) return;
  // No strip straddles the ready rows, so that each reads its coefficients
  // where they lie (when the ready columns end at a half).
  strip::pass_strips(strip_for(target), RowPass{row_layout(b, L), b}, b.y, b.stride, b.m, h0, h1,
                     L, flag, work1, work2, capacity, crew, b.m_ready);
}

}  // namespace adjoint_rows

}  // namespace waveletops
