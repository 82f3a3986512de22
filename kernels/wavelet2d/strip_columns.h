// Strips of rows of a column-major block, handled a column at a time.
//
// The row passes of the 2-D transforms work on a few hundred rows of the
// active block at once: each column of such a strip is a contiguous run of
// doubles, so one scalar tap times one column is a vector operation over the
// strip's rows, and every row still sees exactly the operations of its own
// 1-D level. The outputs whose filter window leaves the row are computed
// first and wait in slots, column-sized runs of the two work buffers, until
// the columns they go to are free.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "kernels/parallel/crew.h"
#include "kernels/simd/fixed_length.h"
#include "kernels/simd/loop_hints.h"
#include "kernels/simd/simd_dispatch.h"

namespace waveletops {

namespace strip {

using std::int64_t;

// Rows of a column in one cache line.
constexpr int64_t kLineRows = kCacheLineDoubles;

// rows consecutive rows of a block: column c's part lies at base + c·stride.
struct Strip {
  double* base;
  int64_t stride;
  int64_t rows;
  double* column(int64_t c) const { return base + c * stride; }
};

// The two columns a row pass's next step reads first (null: no next step).
// A strip's column runs are a page or so long, too short for the processor's
// prefetchers to catch, so the passes ask for those columns while the current
// step goes through its rows, a cache line of each per line of rows: asked
// for all at once before the step, the requests come faster than memory
// answers and stall it; spread over the rows they overlap the arithmetic.
struct NextColumns {
  const double* first = nullptr;
  const double* second = nullptr;
  // The same columns from row r on.
  NextColumns from_row(int64_t r) const {
    return first == nullptr ? NextColumns{} : NextColumns{first + r, second + r};
  }
};

// run(r0, r1) over rows 0 … rows − 1 in runs of one cache line's worth (8
// rows), each run first asking for the same rows of the next columns. Forced
// inline, so that each run's loop keeps its fixed length and becomes whole
// vector registers.
template <class RowRun>
TOOLBOX_INLINE_BODY void rows_fetching(int64_t rows, NextColumns next, RowRun run) {
  if (next.first == nullptr) {
    run(int64_t{0}, rows);
    return;
  }
  int64_t r0 = 0;
  for (; r0 + kLineRows <= rows; r0 += kLineRows) {
    TOOLBOX_PREFETCH_READ(next.first + r0);
    TOOLBOX_PREFETCH_READ(next.second + r0);
    run(r0, r0 + kLineRows);
  }
  run(r0, rows);
}

// Adds one group of G taps to the running sums a[r], d[r] of a strip's rows:
// tap j takes column x[j] times t0[j] into a and times t1[j] into d, the taps
// in order; the first group (kFirst) starts the sums from 0.0. a and d may be
// two of the columns x reads: each row is read before it is written and by
// no other row.
template <int G, bool kFirst>
TOOLBOX_INLINE_BODY void add_tap_group_to_rows(int64_t rows, NextColumns next,
                                               const double* const (&x)[G],
                                               const double (&t0)[G], const double (&t1)[G],
                                               double* a, double* d) {
  rows_fetching(rows, next, [&](int64_t r0, int64_t r1) TOOLBOX_INLINE_LAMBDA {
    TOOLBOX_IVDEP
    for (int64_t r = r0; r < r1; ++r) {
      double sa = kFirst ? 0.0 : a[r];
      double sd = kFirst ? 0.0 : d[r];
      for (int j = 0; j < G; ++j) {
        sa = sa + x[j][r] * t0[j];
        sd = sd + x[j][r] * t1[j];
      }
      a[r] = sa;
      d[r] = sd;
    }
  });
}

// Asks for count doubles from address on, a cache line at a time: the next
// column's reads then overlap the arithmetic on the current one instead of
// waiting for the hardware to notice a new page.
inline void prefetch_doubles(const double* address, int64_t count) {
  for (int64_t k = 0; k < count; k += kCacheLineDoubles) TOOLBOX_PREFETCH_READ(address + k);
}

inline void copy_column(double* to, const double* from, int64_t rows) {
  std::memcpy(to, from, static_cast<std::size_t>(rows) * sizeof(double));
}

// Rows per strip when slot_count slots of that many doubles must fit in two
// work buffers of capacity doubles each. More rows per strip means more work
// per column touched; beyond a few hundred it gains nothing. Whole cache
// lines' worth of rows (multiples of 8) keep every strip's column runs
// starting at the same place in a line.
inline int64_t rows_per_strip(int64_t m, int64_t slot_count, int64_t capacity) {
  constexpr int64_t kMostRows = 512;
  int64_t rows = std::min(kMostRows, m);
  if (slot_count > 0) rows = std::min(rows, capacity / ((slot_count + 1) / 2));
  if (rows >= kLineRows) rows -= rows % kLineRows;
  return std::max<int64_t>(rows, 1);
}

// Slot k of a strip of rows rows: the first capacity / rows slots lie in
// work1, the rest in work2.
struct Slots {
  double* work1;
  double* work2;
  int64_t per_buffer;
  int64_t rows;
  double* operator[](int64_t k) const {
    return k < per_buffer ? work1 + k * rows : work2 + (k - per_buffer) * rows;
  }
};

inline Slots slots_for(double* work1, double* work2, int64_t capacity, int64_t rows) {
  return {work1, work2, capacity / rows, rows};
}

// The cases every row pass over the m × n block whose column c starts at
// block + c·stride settles alike: nothing to do without rows or with fewer
// than two columns, and zeros for a filter of no taps. Returns whether the
// pass is done.
inline bool settle_trivial_pass(double* block, int64_t stride, int64_t m, int64_t n, int L) {
  if (m <= 0 || n < 2) return true;
  if (L > 0) return false;
  for (int64_t c = 0; c < n; ++c) std::fill(block + c * stride, block + c * stride + m, 0.0);
  return true;
}

// Rows per strip when the strips of m rows are shared among threads: a few
// strips for each thread, but no fewer rows than keep a strip's column runs
// long enough to stream (rows alone decides nothing about a row's result).
constexpr int64_t kFewestSharedRows = 64;
// The calling thread alone (an interruptible crew of one thread) keeps the
// strips of one thread.
inline int64_t shared_strip_rows(int64_t rows, int64_t m, const parallel::Crew& crew) {
  const int threads = crew.participants();
  if (threads <= 1) return rows;
  const int64_t share = (m + 2 * int64_t{threads} - 1) / (2 * int64_t{threads});
  const int64_t lined = (share + kLineRows - 1) / kLineRows * kLineRows;
  return std::min(rows, std::max(kFewestSharedRows, lined));
}

// Strips of at most rows rows from r0 to r1, each run as
// strip_at(first row, height, participant) on the crew's threads.
template <typename StripAt>
void share_strips(const parallel::Crew& crew, int64_t r0, int64_t r1, int64_t rows,
                  StripAt strip_at) {
  const int64_t strips = (r1 - r0 + rows - 1) / rows;
  parallel::for_each_task(crew.team(), strips, [&](int64_t k, int participant) {
    const int64_t first = r0 + k * rows;
    strip_at(first, std::min(rows, r1 - first), participant);
  });
}

// pass_strip(strip, slots) for each strip of rows of the block, as many rows
// as slot_count slots of work memory allow, the strips shared among the
// crew's threads, each with work buffers of its own. No strip straddles row
// cut (0 < cut < m; any other value cuts nowhere).
template <typename PassStrip>
void for_each_strip(double* block, int64_t stride, int64_t m, int64_t slot_count, double* work1,
                    double* work2, int64_t capacity, PassStrip pass_strip,
                    const parallel::Crew& crew = {}, int64_t cut = 0) {
  const int64_t rows = rows_per_strip(m, slot_count, capacity);
  if (cut <= 0 || cut >= m) cut = m;
  if (crew.threads <= 1) {
    for (int64_t r0 = 0; r0 < m;) {
      const Strip s{block + r0, stride, std::min<int64_t>(rows, (r0 < cut ? cut : m) - r0)};
      pass_strip(s, slots_for(work1, work2, capacity, s.rows));
      r0 += s.rows;
    }
    return;
  }
  const int64_t shared = shared_strip_rows(rows, m, crew);
  const auto strip_at = [&](int64_t r0, int64_t height, int participant) {
    const auto w = crew.work(participant, work1, work2, capacity);
    const Strip s{block + r0, stride, height};
    pass_strip(s, slots_for(w.work1, w.work2, capacity, s.rows));
  };
  share_strips(crew, 0, cut, shared, strip_at);
  if (cut < m) share_strips(crew, cut, m, shared, strip_at);
}

// One bit per column of bookkeeping for the passes that follow the cycles of
// a permutation of columns, kept in the bytes of a work buffer of doubles
// (bytes may alias any object).
inline void clear_done(unsigned char* done, int64_t n) {
  std::memset(done, 0, static_cast<std::size_t>((n + 7) / 8));
}
inline bool is_done(const unsigned char* done, int64_t c) { return (done[c >> 3] >> (c & 7)) & 1; }
inline void mark_done(unsigned char* done, int64_t c) {
  done[c >> 3] = static_cast<unsigned char>(done[c >> 3] | (1u << (c & 7)));
}

// The cycles of the permutation next over [0, n): walk(first, participant)
// follows the cycle whose least element is first. On one thread the cycles
// go one after another, each marked in done (n bits in memory that walk
// leaves alone) before it is walked; on the crew's threads the least
// elements are listed first on the calling thread, into the crew's plan
// (n ≤ capacity), and the cycles shared.
template <class Next, class Walk>
void walk_cycles(const parallel::Crew& crew, int64_t capacity, int64_t n, Next next, Walk walk,
                 unsigned char* done) {
  static_assert(sizeof(int64_t) == sizeof(double));
  const auto mark_cycle = [&](unsigned char* seen, int64_t c) {
    for (int64_t k = c; !is_done(seen, k); k = next(k)) mark_done(seen, k);
  };
  if (crew.threads <= 1) {
    clear_done(done, n);
    for (int64_t c = 0; c < n; ++c) {
      if (is_done(done, c)) continue;
      mark_cycle(done, c);
      walk(c, 0);
    }
    return;
  }
  auto* leaders = reinterpret_cast<int64_t*>(crew.plan(capacity));
  auto* seen = reinterpret_cast<unsigned char*>(leaders + n);
  clear_done(seen, n);
  int64_t count = 0;
  for (int64_t c = 0; c < n; ++c) {
    if (is_done(seen, c)) continue;
    leaders[count++] = c;
    mark_cycle(seen, c);
  }
  parallel::for_each_range(crew.team(), count, 1,
                           [&](int64_t begin, int64_t end, int participant) {
                             for (int64_t k = begin; k < end; ++k) walk(leaders[k], participant);
                           });
}

}  // namespace strip

}  // namespace waveletops
