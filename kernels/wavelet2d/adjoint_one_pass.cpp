// In the terms of adjoint_spread.h, with h = n/2 and G0 = ⌈L/2⌉: interior
// pair p (u = u0 + p) gives the output columns i0 + 2p (even entry) and
// i0 + 2p + 1 (odd entry) of the row level from the approximation columns
// u − G0 + 1 … u and the detail columns h + u − G0 + 1 … h + u; the edge
// outputs [0, i0) and [i1, n) read columns at both ends of each half and are
// computed first, into slots. Each output column of the row level then goes
// through the 1-D adjoint level (adj_wavelet_one_level_split) down the
// column: the same additions in the same order as the row pass and the
// column pass of adjoint_level2d.cpp.
#include "adjoint_one_pass.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "kernels/simd/fixed_length.h"
#include "kernels/simd/loop_hints.h"
#include "kernels/simd/streaming_store.h"
#include "kernels/wavelet1d/adjoint_level.h"
#include "kernels/wavelet1d/adjoint_spread.h"
#include "adjoint_row_entries.h"
#include "strip_columns.h"

namespace waveletops {

namespace {

using std::int64_t;
using adjoint::SpreadGeometry;

// Up to two runs of doubles, taken one after the other, to ask for a cache
// line at a time.
struct LinesAhead {
  const double* first = nullptr;
  int64_t first_count = 0;
  const double* second = nullptr;
  int64_t second_count = 0;

  static int64_t lines_of(int64_t count) {
    return (count + kCacheLineDoubles - 1) / kCacheLineDoubles;
  }
  int64_t lines() const { return lines_of(first_count) + lines_of(second_count); }
  void ask(int64_t line) const {
    const int64_t split = lines_of(first_count);
    TOOLBOX_PREFETCH_READ(line < split ? first + line * kCacheLineDoubles
                                       : second + (line - split) * kCacheLineDoubles);
  }
};

// Where the level's coefficients lie: the approximation columns' first
// y_rows rows in y (none when the approximation lies wholly in the source),
// every other element in the source.
struct Layout {
  SpreadGeometry g;
  const double* y;
  const double* source;
  int64_t stride;
  int64_t m;
  int64_t y_rows;

  // The coefficients of rows r0 … of a run of rows that lies on one side of
  // y_rows.
  adjoint_rows::Coefficients from_row(int64_t r0) const {
    return {(r0 < y_rows ? y : source) + r0, source + g.h * stride + r0, stride};
  }
  // Approximation column q and detail column q over all rows.
  LinesAhead approximation(int64_t q) const {
    const int64_t top = std::min(y_rows, m);
    return {y + q * stride, top, source + q * stride + top, m - top};
  }
  LinesAhead detail(int64_t q) const { return {source + (g.h + q) * stride, m}; }
  // The runs of rows that each read their coefficients from one array.
  template <class Run>
  TOOLBOX_INLINE_BODY void for_each_run(Run run) const {
    if (y_rows > 0) run(int64_t{0}, std::min(y_rows, m));
    if (y_rows < m) run(y_rows, m);
  }
};

// Every edge output of the row level, over all rows, into slot k (m doubles
// at slots + k·m) for the k-th edge output; slot edge_count(g) holds the
// running sums.
TOOLBOX_INLINE_BODY void edges_body(double* slots, const Layout& lay, const double* h0,
                                    const double* h1, int flag) {
  lay.for_each_run([&](int64_t r0, int64_t r1) TOOLBOX_INLINE_LAMBDA {
    const strip::Slots run_slots{slots + r0, nullptr, std::numeric_limits<int64_t>::max(), lay.m};
    adjoint_rows::edge_outputs(run_slots, strip::Strip{nullptr, lay.stride, r1 - r0},
                               lay.from_row(r0), lay.g, h0, h1, flag);
  });
}

// The sweep goes down the pairs in groups (adjoint_row_entries.h), then the
// group's output columns down the columns. Each pair asks for the columns
// the pair this many steps on reads first (the next group's, or the pair two
// on) while it goes through its rows.
using adjoint_rows::group_pairs;
using adjoint_rows::kChunkRows;
constexpr int64_t kPrefetchPairs = 2;

// Interior pairs p_lo … p_hi of the row level, over all rows: pair p's even
// entry into bufs + 2·(p_hi − p)·m, its odd entry m doubles further.
TOOLBOX_INLINE_BODY void pairs_body(double* bufs, const Layout& lay, const double* h0,
                                    const double* h1, int64_t p_lo, int64_t p_hi) {
  const SpreadGeometry& g = lay.g;
  const int64_t L = g.taps;
  const int64_t ahead = std::max(p_hi - p_lo + 1, kPrefetchPairs);
  const auto lowest = [&](int64_t p) { return g.u0 + p - (L + 1) / 2 + 1; };
  const auto even = [&](int64_t p) { return bufs + 2 * (p_hi - p) * lay.m; };
  lay.for_each_run([&](int64_t r0, int64_t r1) TOOLBOX_INLINE_LAMBDA {
    const adjoint_rows::Coefficients in = lay.from_row(r0);
    const auto next = [&](int64_t p, int64_t row) {
      const int64_t q = lowest(p) - ahead;
      return q >= 0 ? strip::NextColumns{in.a(q) + row, in.d(q) + row} : strip::NextColumns{};
    };
    const auto short_filter = [&](auto length) TOOLBOX_INLINE_LAMBDA {
      constexpr int kL = decltype(length)::value;
      const adjoint::SpreadShortTaps<kL> taps(h0, h1);
      for (int64_t c0 = 0; c0 < r1 - r0; c0 += kChunkRows) {
        const int64_t rows = std::min(kChunkRows, r1 - r0 - c0);
        for (int64_t p = p_hi; p >= p_lo; --p)
          adjoint_rows::short_filter_pair<kL>(even(p) + r0 + c0, even(p) + lay.m + r0 + c0,
                                              in.a(lowest(p)) + c0, in.d(lowest(p)) + c0,
                                              in.stride, rows, taps, next(p, c0), false);
      }
    };
    if (fixed_length::dispatch<16>(L, short_filter)) return;
    const strip::Strip s{nullptr, in.stride, r1 - r0};
    for (int64_t p = p_hi; p >= p_lo; --p) {
      const strip::NextColumns fetch = next(p, 0);
      if (fetch.first != nullptr) {
        strip::prefetch_doubles(fetch.first, r1 - r0);
        strip::prefetch_doubles(fetch.second, r1 - r0);
      }
      adjoint_rows::long_filter_entry(even(p) + r0, s, in, g.u0 + p, h0, h1, L - 1, (L + 1) / 2);
      adjoint_rows::long_filter_entry(even(p) + lay.m + r0, s, in, g.u0 + p, h0, h1, L - 2,
                                      L / 2);
    }
  });
}

TOOLBOX_PER_TARGET(edges, edges_body,
                   (double* slots, const Layout& lay, const double* h0, const double* h1,
                    int flag),
                   (slots, lay, h0, h1, flag))
TOOLBOX_PER_TARGET(pairs, pairs_body,
                   (double* bufs, const Layout& lay, const double* h0, const double* h1,
                    int64_t p_lo, int64_t p_hi),
                   (bufs, lay, h0, h1, p_lo, p_hi))

// ---- The order of the sweep ---------------------------------------------------
// A unit is an edge output's column or an interior pair's two columns; the
// sweep computes a unit's row level before it writes either column.

bool in_pair(const SpreadGeometry& g, int64_t c) { return c >= g.i0 && c < g.i1; }

// Column c rounded up to the start of a unit.
int64_t unit_up(const SpreadGeometry& g, int64_t c) {
  return in_pair(g, c) && (c - g.i0) % 2 != 0 ? c + 1 : c;
}

// The highest approximation column the pairs that lie below column hi read
// (−1 when none does).
int64_t highest_read_below(const SpreadGeometry& g, int64_t hi) {
  const int64_t span = hi - 2 - g.i0;  // pair p lies below hi when 2p ≤ span
  if (span < 0 || g.pairs == 0) return -1;
  return g.u0 + std::min(g.pairs - 1, span / 2);
}

// Bands narrower than this go to the last band.
constexpr int64_t kFewestBandColumns = 16;

// The bands of output columns from the last down: band(lo, hi, shared) for
// each. A shared band writes only columns that no pair at or below it reads
// in y (y holds the approximation columns below y_columns), so its units may
// go in any order on any thread. The last band, from column 0, goes down on
// one thread: pair p reads no approximation column above u0 + p, which lies
// below its own first column i0 + 2p (u0 < i0, since j0 < i0), so each
// column is read before the sweep writes it.
template <class Band>
void for_each_band(const SpreadGeometry& g, int64_t y_columns, Band band) {
  int64_t hi = g.n;
  while (hi > 0) {
    const int64_t lo =
        std::min(unit_up(g, y_columns), unit_up(g, highest_read_below(g, hi) + 1));
    if (lo <= 0) {
      band(int64_t{0}, hi, true);
      return;
    }
    if (hi - lo < kFewestBandColumns) {
      band(int64_t{0}, hi, false);
      return;
    }
    band(lo, hi, true);
    hi = lo;
  }
}

// Blocks of at least this many bytes store their output columns around the
// caches: at 2048 × 2048 the lines the sweep writes are in no cache, and a
// plain store would read each of them from memory first.
constexpr int64_t kStreamingBytes = int64_t{16} << 20;

// count doubles from `from` to `to` around the caches (streaming_store.h),
// asking for a line of ahead after each whole line stored. The columns' 1-D
// levels work in the caches; one request per line stored keeps memory busy
// reading the next group's inputs meanwhile, where a burst of requests
// before a column would stall on the processor's few outstanding misses.
void store_asking(double* to, const double* from, int64_t count, const LinesAhead& ahead) {
  const int64_t lines = ahead.lines();
  streaming::store_doubles(to, from, count, [&](int64_t line) {
    if (line < lines) ahead.ask(line);
  });
}

// Columns of work memory: the edge slots and their sums, and for each
// participant the output columns of a group of pairs and one to stream from.
int64_t sweep_columns(int threads, int64_t m, const SpreadGeometry& g) {
  return adjoint::edge_count(g) + 1 + (2 * group_pairs(m) + 1) * int64_t{threads};
}

}  // namespace

std::int64_t adj_wavelet_level2D_sweep_doubles(int threads, std::int64_t m, std::int64_t n,
                                               int L) {
  if (L <= 0 || m < 2 || m % 2 != 0 || n < 2 || n % 2 != 0) return 0;
  const SpreadGeometry g = adjoint::spread_geometry(n, L);
  if (!adjoint::has_interior(g)) return 0;
  return sweep_columns(std::max(threads, 1), m, g) * m;
}

void adj_wavelet_level2D_one_pass_for_target(simd::Target target, double* y,
                                             const double* source, std::int64_t stride, int m,
                                             int n, int m_ready, int n_ready, const double* h0,
                                             const double* h1, int L, int flag, double* memory,
                                             const parallel::Crew& crew) {
  if (!simd::supported(target)) target = simd::Target::kFallback;
  const SpreadGeometry g = adjoint::spread_geometry(n, L);
  const int64_t rows = m;
  const int64_t y_columns = n_ready > 0 && m_ready > 0 ? g.h : 0;
  const Layout lay{g, y, source, stride, rows, y_columns > 0 ? int64_t{m_ready} : 0};
  const auto pairs = pairs_for(target);
  const int64_t group = group_pairs(rows);
  const bool stream = streaming::kBypassesCache &&
                      rows * n * static_cast<int64_t>(sizeof(double)) >= kStreamingBytes;

  double* slots = memory;
  double* own = slots + (adjoint::edge_count(g) + 1) * rows;
  edges_for(target)(slots, lay, h0, h1, flag);

  // Output column c of the row level, in `from`, down the column into y,
  // through out when it streams, asking for the lines of ahead meanwhile.
  auto column_out = [&](int64_t c, const double* from, double* out, const LinesAhead& ahead) {
    double* to = y + c * stride;
    if (stream) {
      adyx_level::adj_wavelet_one_level_split_for_target(target, out, from, from + rows / 2, m,
                                                         h0, h1, L, flag);
      store_asking(to, out, rows, ahead);
      return;
    }
    adyx_level::adj_wavelet_one_level_split_for_target(target, to, from, from + rows / 2, m, h0,
                                                       h1, L, flag);
  };
  // The units of columns begin … end − 1 (unit starts), from the last down.
  auto sweep = [&](int64_t begin, int64_t end, int participant) {
    double* bufs = own + (2 * group + 1) * int64_t{participant} * rows;
    double* out = bufs + 2 * group * rows;
    // The lowest pair at or above begin (a unit start).
    const int64_t lowest_pair = (std::max(begin, g.i0) - g.i0) / 2;
    for (int64_t c = end - 1; c >= begin;) {
      if (in_pair(g, c)) {
        const int64_t p_hi = (c - g.i0) / 2;
        const int64_t p_lo = std::max(lowest_pair, p_hi - group + 1);
        pairs(bufs, lay, h0, h1, p_lo, p_hi);
        // Output column k of the group asks for one of the columns the next
        // group reads first, of either half in turn (not for one or two
        // taps, whose short column level leaves the stores no time to hide
        // the requests behind).
        const int64_t next_first = g.u0 + p_lo - (L + 1) / 2;
        const auto ahead_of = [&](int64_t k) {
          const int64_t q = next_first - k / 2;
          if (group == 1 || L <= 2 || q < 0) return LinesAhead{};
          return k % 2 == 0 ? lay.approximation(q) : lay.detail(q);
        };
        int64_t k = 0;
        for (int64_t p = p_hi; p >= p_lo; --p, k += 2) {
          const double* even = bufs + 2 * (p_hi - p) * rows;
          column_out(g.i0 + 2 * p + 1, even + rows, out, ahead_of(k));
          column_out(g.i0 + 2 * p, even, out, ahead_of(k + 1));
        }
        c = g.i0 + 2 * p_lo - 1;
      } else {
        column_out(c, slots + adjoint::edge_rank(g, c) * rows, out, LinesAhead{});
        --c;
      }
    }
    if (stream) streaming::fence();
  };
  for_each_band(g, y_columns, [&](int64_t lo, int64_t hi, bool shared) {
    if (!shared) {
      sweep(lo, hi, 0);
      return;
    }
    parallel::for_each_share(crew.team(), hi - lo, 2,
                             [&](int64_t b, int64_t e, int participant) {
                               sweep(unit_up(g, lo + b), unit_up(g, lo + e), participant);
                             });
  });
}

}  // namespace waveletops
