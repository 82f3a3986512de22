// With h = n/2, output pair i (lowpass column i, highpass column h + i)
// reads positions start + 2i … start + 2i + L − 1 of every row of the
// column-transformed block; it lies inside the row for first ≤ i < last. Row
// r of the pair is Σ_k x_k[r]·h0[L − 1 − k] (and h1), k = 0 … L − 1 from
// 0.0, x_k the transformed column at the extension of position start + 2i +
// k: the order of the 1-D level (analysis_level.cpp).
#include "analysis_one_pass.h"

#include <algorithm>
#include <cstdint>

#include "kernels/simd/fixed_length.h"
#include "kernels/simd/loop_hints.h"
#include "kernels/simd/streaming_store.h"
#include "kernels/simd/tap_groups.h"
#include "kernels/wavelet1d/analysis_level.h"
#include "kernels/wavelet1d/extension.h"
#include "strip_columns.h"

namespace waveletops {

namespace {

using std::int64_t;

// Transformed columns kept: the ring holds the window of the pair being
// computed and the columns after it; the head and tail, for the pairs whose
// window leaves the row, hold the first and the last columns.
int64_t ring_columns(int64_t L) { return L + 2; }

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
  const int64_t room = n - L - start;
  const int64_t last = std::max(first, room < 0 ? first : std::min(h, room / 2 + 1));
  return {n, h, start, first, last};
}

// Where the transformed columns lie: position p (0 … n − 1) in the head
// when p < head_count, else in the ring, slot p mod ring_count, or in the
// tail when tail is set and p ≥ n − tail_count.
struct Columns {
  double* head;
  int64_t head_count;
  double* ring;
  int64_t ring_count;
  double* tail;
  int64_t tail_count;
  int64_t n;
  int64_t m;
  const double* at(int64_t p) const {
    if (p < head_count) return head + p * m;
    if (tail && p >= n - tail_count) return tail + (p - (n - tail_count)) * m;
    return ring + (p % ring_count) * m;
  }
};

// The sums of rows r0 … r0 + R − 1 after taps k0 … k0 + G − 1, into sum_lo
// and sum_hi.
template <int G, bool kFirst, int64_t R>
TOOLBOX_INLINE_BODY void sum_rows(double* TOOLBOX_RESTRICT sum_lo, double* TOOLBOX_RESTRICT sum_hi,
                                  const double* lo, const double* hi, const double* const* c,
                                  const double* t0, const double* t1, int64_t r0) {
  TOOLBOX_IVDEP
  for (int64_t r = 0; r < R; ++r) {
    double a = kFirst ? 0.0 : lo[r0 + r];
    double d = kFirst ? 0.0 : hi[r0 + r];
    for (int g = 0; g < G; ++g) {
      a = a + c[g][r0 + r] * t0[g];
      d = d + c[g][r0 + r] * t1[g];
    }
    sum_lo[r] = a;
    sum_hi[r] = d;
  }
}

// Adds taps k0 … k0 + G − 1 of the pair whose columns are x to the running
// sums lo[r], hi[r] of every row; the first group starts them from 0.0.
// With kStream (the only group; lo and hi then start at the same place in a
// cache line) the whole cache lines are stored around the caches, each
// line of rows asking for the same rows of next: the two source columns the
// sweep transforms next (none when null), so that memory reads them while
// the pair's stores go out instead of when the transform waits.
template <int G, bool kFirst, bool kStream>
TOOLBOX_INLINE_BODY void add_tap_group(double* lo, double* hi, const double* const* x,
                                       const double* h0, const double* h1, int64_t L, int64_t k0,
                                       int64_t m, strip::NextColumns next = {}) {
  const double* c[G];
  double t0[G], t1[G];
  for (int g = 0; g < G; ++g) {
    c[g] = x[g];
    t0[g] = h0[L - 1 - k0 - g];
    t1[g] = h1[L - 1 - k0 - g];
  }
  const int64_t head = kStream ? std::min(m, streaming::doubles_to_line(lo)) : 0;
  double a[kCacheLineDoubles], d[kCacheLineDoubles];
  for (int64_t r = 0; r < head; ++r) {
    sum_rows<G, kFirst, 1>(a, d, lo, hi, c, t0, t1, r);
    lo[r] = a[0];
    hi[r] = d[0];
  }
  int64_t r = head;
  for (; r + kCacheLineDoubles <= m; r += kCacheLineDoubles) {
    sum_rows<G, kFirst, kCacheLineDoubles>(a, d, lo, hi, c, t0, t1, r);
    if (kStream) {
      streaming::store_line(lo + r, a);
      streaming::store_line(hi + r, d);
      if (next.first != nullptr) {
        TOOLBOX_PREFETCH_READ(next.first + r);
        TOOLBOX_PREFETCH_READ(next.second + r);
      }
    } else {
      for (int64_t k = 0; k < kCacheLineDoubles; ++k) {
        lo[r + k] = a[k];
        hi[r + k] = d[k];
      }
    }
  }
  for (; r < m; ++r) {
    sum_rows<G, kFirst, 1>(a, d, lo, hi, c, t0, t1, r);
    lo[r] = a[0];
    hi[r] = d[0];
  }
}

// Pair i of every row into the result's columns lo and hi, through the
// running sums in work1 and work2 when the taps take more than one group or
// the two columns start at different places in a cache line.
TOOLBOX_INLINE_BODY void pair_body(double* lo, double* hi, double* work1, double* work2,
                                   const Columns& columns, const Geometry& g, const double* h0,
                                   const double* h1, int64_t L, int flag, int64_t i,
                                   strip::NextColumns next) {
  auto column = [&](int64_t k) {
    return columns.at(wavelet::extension_index(g.start + 2 * i + k, g.n, flag));
  };
  if (streaming::doubles_to_line(lo) == streaming::doubles_to_line(hi) &&
      fixed_length::dispatch<tap_groups::kSize>(L, [&](auto size) TOOLBOX_INLINE_LAMBDA {
        constexpr int G = decltype(size)::value;
        const double* x[G];
        for (int j = 0; j < G; ++j) x[j] = column(j);
        add_tap_group<G, true, true>(lo, hi, x, h0, h1, L, 0, columns.m, next);
      }))
    return;
  tap_groups::for_each(L, [&](auto size, auto first, int64_t k0) TOOLBOX_INLINE_LAMBDA {
    constexpr int G = decltype(size)::value;
    const double* x[G];
    for (int j = 0; j < G; ++j) x[j] = column(k0 + j);
    add_tap_group<G, decltype(first)::value, false>(work1, work2, x, h0, h1, L, k0, columns.m);
  });
  streaming::store_doubles(lo, work1, columns.m);
  streaming::store_doubles(hi, work2, columns.m);
}

TOOLBOX_PER_TARGET(pair, pair_body,
                   (double* lo, double* hi, double* work1, double* work2, const Columns& columns,
                    const Geometry& g, const double* h0, const double* h1, int64_t L, int flag,
                    int64_t i, strip::NextColumns next),
                   (lo, hi, work1, work2, columns, g, h0, h1, L, flag, i, next))

}  // namespace

std::int64_t wavelet_level2D_sweep_doubles(int threads, std::int64_t m, std::int64_t n, int L) {
  if (L <= 0 || n < 4 * ring_columns(L)) return 0;
  // A ring per participant, and the head and tail of the calling thread.
  return (std::int64_t{std::max(threads, 1)} + 2) * ring_columns(L) * m;
}

void wavelet_level2D_one_pass_for_target(simd::Target target, double* y, const double* source,
                                         std::int64_t stride, int m, int n, const double* h0,
                                         const double* h1, int L, int flag, double* memory,
                                         double* work1, double* work2, std::int64_t capacity,
                                         const parallel::Crew& crew) {
  const auto pair = pair_for(target);
  const Geometry g = geometry(n, L);
  const int64_t ring = ring_columns(L);
  const int64_t rows = m;
  const int64_t h = g.h;
  auto transform = [&](double* into, int64_t p) {
    wavelet_one_level_for_target(target, into, source + p * stride, m, h0, h1, L, flag);
  };
  auto pair_into_result = [&](double* work1_, double* work2_, const Columns& columns, int64_t i,
                              strip::NextColumns next = {}) {
    pair(y + i * stride, y + (h + i) * stride, work1_, work2_, columns, g, h0, h1, L, flag, i,
         next);
  };
  // Pairs begin … end − 1, all inside the row, from a sweep over the columns
  // they read: pair i is computed once its last column is in the ring.
  auto sweep = [&](int64_t begin, int64_t end, int participant) {
    if (begin >= end) return;
    const auto w = crew.work(participant, work1, work2, capacity);
    const Columns columns{nullptr, 0, memory + (2 + int64_t{participant}) * ring * rows, ring,
                          nullptr, 0, n, rows};
    int64_t next = g.start + 2 * begin;  // next column to transform
    for (int64_t i = begin; i < end; ++i) {
      for (const int64_t need = g.start + 2 * i + L; next < need; ++next)
        transform(columns.ring + (next % ring) * rows, next);
      const bool more = i + 1 < end && next + 1 < n;
      pair_into_result(
          w.work1, w.work2, columns, i,
          more ? strip::NextColumns{source + next * stride, source + (next + 1) * stride}
               : strip::NextColumns{});
    }
    streaming::fence();
  };
  parallel::for_each_share(crew.team(), g.last - g.first, 1,
                           [&](int64_t begin, int64_t end, int participant) {
                             sweep(g.first + begin, g.first + end, participant);
                           });
  // The pairs whose window leaves the row read only the first and the last
  // ring_columns(L) columns.
  const Columns ends{memory, ring, nullptr, 1, memory + ring * rows, ring, n, rows};
  for (int64_t p = 0; p < ring; ++p) {
    transform(ends.head + p * rows, p);
    transform(ends.tail + p * rows, n - ring + p);
  }
  auto edge_pairs = [&](int64_t begin, int64_t end) {
    for (int64_t i = begin; i < end; ++i) {
      pair_into_result(work1, work2, ends, i);
    }
  };
  edge_pairs(0, g.first);
  edge_pairs(g.last, h);
  streaming::fence();
}

}  // namespace waveletops
