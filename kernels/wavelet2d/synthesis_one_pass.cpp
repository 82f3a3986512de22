// Output column t of the row level: for j from j0 (0 when s + t is even,
// else 1) to L − 1 in steps of 2, with p = (s + t + j)/2 folded to (A, D)
// (coefficient_fold.h), the running sum of each row, from 0.0, gains
// A·h0[L − 1 − j] + D·h1[L − 1 − j], the two products summed first: the
// order of the 1-D level (synthesis_level.cpp). A mirrored detail that the
// fold negates is multiplied by the negated tap instead, which gives the
// same product bit for bit.
//
// Short filters take the output columns whose terms fold nothing two at a
// time, as the strip row pass does (synthesis_rows.cpp): outputs 2u and
// 2u + 1, or 2u + 1 and 2u + 2 when those read the same positions
// (synthesis_taps.h), from one load of each coefficient of the window they
// share, the terms in the same order. For that the window's coefficients lie
// at one stride from each other: the sweep keeps them in a run of slots, a
// window, rather than a ring, and moves the few it still needs to the top
// of the run when the sweep reaches its bottom.
#include "synthesis_one_pass.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "kernels/simd/cache_size.h"
#include "kernels/simd/fixed_length.h"
#include "kernels/simd/loop_hints.h"
#include "kernels/simd/streaming_store.h"
#include "kernels/simd/tap_groups.h"
#include "kernels/wavelet1d/coefficient_fold.h"
#include "kernels/wavelet1d/synthesis_level.h"
#include "kernels/wavelet1d/synthesis_taps.h"
#include "adjoint_row_entries.h"

namespace waveletops {

namespace {

using std::int64_t;

// Coefficients of each half kept in the head and the tail: the first and
// last ones, which the outputs that fold read.
int64_t kept(int64_t L) { return L / 2 + 3; }

// Where the column-synthesised coefficients lie: coefficient p (0 … h − 1)
// of the approximation half and of the detail half, each m doubles, in the
// head for p < count, in the tail for p ≥ h − count, else in the window's
// slot p − origin (slot k: approximation at window + 2·k·m, detail m
// doubles on).
struct Coefficients {
  double* head;  // 2·count columns: approximation, then detail
  double* tail;
  double* window;
  int64_t origin;
  int64_t count;
  int64_t h;
  int64_t m;
  double* slot(double* base, int64_t k, int half) const { return base + (2 * k + half) * m; }
  const double* at(int64_t p, int half) const {
    if (p < count) return slot(head, p, half);
    if (p >= h - count) return slot(tail, p - (h - count), half);
    return slot(window, p - origin, half);
  }
};

struct Term {
  const double* a;
  const double* d;
  double t0;
  double t1;
};

// The sums of rows r0 … r0 + R − 1 from the first G terms, into sums.
template <int G, bool kFirst, int64_t R>
TOOLBOX_INLINE_BODY void sum_rows(double* TOOLBOX_RESTRICT sums, const double* out,
                                  const double* const* a, const double* const* d,
                                  const double* t0, const double* t1, int64_t r0) {
  TOOLBOX_IVDEP
  for (int64_t r = 0; r < R; ++r) {
    double sum = kFirst ? 0.0 : out[r0 + r];
    for (int g = 0; g < G; ++g) sum = sum + (a[g][r0 + r] * t0[g] + d[g][r0 + r] * t1[g]);
    sums[r] = sum;
  }
}

// Adds G terms to the running sums out[r] of every row; the first group
// starts them from 0.0. With kStream (the only group) the whole cache lines
// of out are stored around the caches.
template <int G, bool kFirst, bool kStream>
TOOLBOX_INLINE_BODY void add_terms(double* out, const Term* terms, int64_t m) {
  const double* a[G];
  const double* d[G];
  double t0[G], t1[G];
  for (int g = 0; g < G; ++g) {
    a[g] = terms[g].a;
    d[g] = terms[g].d;
    t0[g] = terms[g].t0;
    t1[g] = terms[g].t1;
  }
  const int64_t head = kStream ? std::min(m, streaming::doubles_to_line(out)) : 0;
  double sums[kCacheLineDoubles];
  for (int64_t r = 0; r < head; ++r) {
    sum_rows<G, kFirst, 1>(sums, out, a, d, t0, t1, r);
    out[r] = sums[0];
  }
  int64_t r = head;
  for (; r + kCacheLineDoubles <= m; r += kCacheLineDoubles) {
    sum_rows<G, kFirst, kCacheLineDoubles>(sums, out, a, d, t0, t1, r);
    if (kStream) {
      streaming::store_line(out + r, sums);
    } else {
      for (int64_t k = 0; k < kCacheLineDoubles; ++k) out[r + k] = sums[k];
    }
  }
  for (; r < m; ++r) {
    sum_rows<G, kFirst, 1>(sums, out, a, d, t0, t1, r);
    out[r] = sums[0];
  }
}

// Output column t into out (m doubles), through the running sums in
// scratch (m doubles) when its terms take more than one group; terms has
// room for L entries.
TOOLBOX_INLINE_BODY void output_body(double* out, double* scratch, Term* terms,
                                     const Coefficients& k, const double* h0, const double* h1,
                                     int64_t L, int flag, int64_t t) {
  const int64_t s = L / 2 - L;
  int64_t count = 0;
  for (int64_t j = (s + t) % 2 == 0 ? 0 : 1; j < L; j += 2) {
    const wavelet::FoldedPosition f = wavelet::fold_position((s + t + j) / 2, k.h, flag, false);
    const int64_t tap = L - 1 - j;
    terms[count++] = {k.at(f.a_index, 0), k.at(f.d_index, 1), h0[tap],
                      f.negate_d ? -h1[tap] : h1[tap]};
  }
  if (count == 0) {
    std::fill(out, out + k.m, 0.0);
    return;
  }
  if (fixed_length::dispatch<tap_groups::kSize>(count, [&](auto size) TOOLBOX_INLINE_LAMBDA {
        add_terms<decltype(size)::value, true, true>(out, terms, k.m);
      }))
    return;
  tap_groups::for_each(count, [&](auto size, auto first, int64_t g0) TOOLBOX_INLINE_LAMBDA {
    add_terms<decltype(size)::value, decltype(first)::value, false>(scratch, terms + g0, k.m);
  });
  streaming::store_doubles(out, scratch, k.m);
}

TOOLBOX_PER_TARGET(output_column, output_body,
                   (double* out, double* scratch, Term* terms, const Coefficients& k,
                    const double* h0, const double* h1, int64_t L, int flag, int64_t t),
                   (out, scratch, terms, k, h0, h1, L, flag, t))

// The lowest and the highest coefficient output column t reads, before
// folding.
int64_t lowest_coefficient(int64_t t, int64_t L) {
  const int64_t s = L / 2 - L;
  const int64_t j0 = (s + t) % 2 == 0 ? 0 : 1;
  return (s + t + j0) / 2;
}
int64_t highest_coefficient(int64_t t, int64_t L) {
  const int64_t s = L / 2 - L;
  const int64_t j0 = (s + t) % 2 == 0 ? 0 : 1;
  const int64_t j_last = j0 + (L - 1 - j0) / 2 * 2;
  return (s + t + j_last) / 2;
}

// Room for the terms of one output column, in doubles.
int64_t term_doubles(int64_t L) { return 4 * L; }

// ---- Pairs of output columns ------------------------------------------------

// The pairs a short filter takes together: outputs 2u + first and
// 2u + first + 1 read coefficients u + base … u + base + width − 1 of both
// halves. Width 0: no pairs (filters longer than kLongestPaired).
struct PairShape {
  int64_t first = 0;
  int64_t base = 0;
  int64_t width = 0;
};

constexpr int kLongestPaired = 16;

template <int L>
constexpr PairShape pair_shape_of() {
  using F = wavelet::ShortFilter<L>;
  if constexpr (F::odd_then_even) return {1, F::base(1), F::shared_span};
  return {0, F::low, F::span};
}

PairShape pair_shape(int64_t L) {
  PairShape shape;
  fixed_length::dispatch<kLongestPaired>(
      L, [&](auto length) { shape = pair_shape_of<decltype(length)::value>(); });
  return shape;
}

// The block's columns the column level reads for coefficient p: the top
// half of column p in top, its bottom half in w, column h + p in w (whole).
struct Inputs {
  const double* top;
  const double* w;
  int64_t stride;
  int64_t h;
  int64_t m;
  // What a pair asks for over rows r0 … of a chunk: column h + p and the
  // half of column p that row r0 lies in.
  strip::NextColumns of(int64_t p, int64_t r0) const {
    if (p < 0) return {};
    const double* near = (r0 < m / 2 ? top : w) + p * stride + r0;
    return {w + (p + h) * stride + r0, near};
  }
};

// Pairs 0 … pairs − 1 of a group into y's columns first_column + 2k and the
// next, pair k's window from slot k of a (slots 2m doubles apart, each
// approximation over detail), every pair over a chunk of rows before the
// next chunk. With stream, the chunks after the first start on a cache line
// of the output columns, which then start at the same place in a line, and
// pair k asks for the inputs of coefficient ahead − k, which the next group
// synthesises (none when negative): from memory, so that its reads overlap
// the pairs' arithmetic.
TOOLBOX_INLINE_BODY void pairs_body(double* y, int64_t stride, const double* a, int64_t m,
                                    int64_t first_column, int64_t pairs, const double* h0,
                                    const double* h1, int64_t L, bool stream,
                                    const Inputs& inputs, int64_t ahead) {
  fixed_length::dispatch<kLongestPaired>(L, [&](auto length) TOOLBOX_INLINE_LAMBDA {
    constexpr int kL = decltype(length)::value;
    using F = wavelet::ShortFilter<kL>;
    constexpr PairShape shape = pair_shape_of<kL>();
    const wavelet::ShortFilterTaps<kL> taps(h0, h1);
    const auto entries = [&](const double* A, const double* D, double& lower,
                             double& upper) TOOLBOX_INLINE_LAMBDA {
      if constexpr (F::odd_then_even) {
        lower = taps.odd_from(A, D);
        upper = taps.even_from(A, D);
      } else {
        lower = taps.even(A, D);
        upper = taps.odd(A, D);
      }
    };
    const int64_t head =
        stream ? std::min(m, streaming::doubles_to_line(y + first_column * stride)) : 0;
    // Unstreamed, each pair asks for the output columns of the pair below
    // it (the next group's first below the group): a plain store to a line
    // in no nearby cache waits for the line first.
    const auto next_pair = [&](int64_t k, int64_t row) {
      const int64_t column = first_column + 2 * k - 2;
      double* next = y + column * stride + row;
      return column >= 0 ? strip::NextColumns{next, next + stride} : strip::NextColumns{};
    };
    for (int64_t c0 = 0; c0 < m;) {
      const int64_t c1 = std::min(m, (c0 == 0 ? head : c0) + adjoint_rows::kChunkRows);
      for (int64_t k = pairs - 1; k >= 0; --k) {
        double* out = y + (first_column + 2 * k) * stride + c0;
        const double* from = a + 2 * k * m + c0;
        adjoint_rows::pair_rows<static_cast<int>(shape.width), false>(
            out, out + stride, from, from + m, 2 * m, c1 - c0, entries,
            stream ? inputs.of(ahead - k, c0) : next_pair(k, c0), stream);
      }
      c0 = c1;
    }
  });
}

TOOLBOX_PER_TARGET(output_pairs, pairs_body,
                   (double* y, int64_t stride, const double* a, int64_t m, int64_t first_column,
                    int64_t pairs, const double* h0, const double* h1, int64_t L, bool stream,
                    const Inputs& inputs, int64_t ahead),
                   (y, stride, a, m, first_column, pairs, h0, h1, L, stream, inputs, ahead))

// ---- Work memory --------------------------------------------------------------

// Slots of each participant's window: room for a group's window or one
// column's, and more as the block allows (fewer moves to the top), up to
// kMostSlots.
constexpr int64_t kMostSlots = 16;

int64_t window_slots(int participants, int64_t m, int64_t n, int64_t L) {
  const int64_t least = adjoint_rows::group_pairs(m) + (L + 1) / 2 + 1;
  const int64_t allowed = n / (8 * (int64_t{std::max(participants, 1)} + 2));
  return std::max(least, std::min(kMostSlots, allowed));
}

int64_t per_participant(int participants, int64_t m, int64_t n, int64_t L) {
  return 2 * window_slots(participants, m, n, L) * m + term_doubles(L);
}

// Whether the block and its coefficients (2·m·n doubles) outgrow the
// last-level cache (16 MiB of block when the processor does not say). The
// pairs of such a block store their output columns around the caches: the
// lines they write are in no cache, and a plain store would read each of
// them from memory first; in the cache the next level reads them back.
bool beyond_last_level_cache(int64_t m, int64_t n) {
  const int64_t block = m * n * static_cast<int64_t>(sizeof(double));
  const int64_t cache = simd::last_level_cache_bytes();
  return cache > 0 ? 2 * block > cache : block >= (int64_t{16} << 20);
}

}  // namespace

bool inv_wavelet_level2D_sweep_pays_alone(std::int64_t m, std::int64_t n, int L) {
  return pair_shape(L).width > 0 && beyond_last_level_cache(m, n);
}

std::int64_t inv_wavelet_level2D_sweep_doubles(int threads, std::int64_t m, std::int64_t n,
                                               int L) {
  if (L <= 0 || n / 2 < 4 * kept(L)) return 0;
  // Two columns per kept coefficient in the head and the tail, and each
  // participant's window and terms.
  return 4 * kept(L) * m + int64_t{std::max(threads, 1)} * per_participant(threads, m, n, L);
}

void inv_wavelet_level2D_one_pass_for_target(simd::Target target, double* y, const double* w,
                                             std::int64_t stride, int m, int n,
                                             bool approximation_in_y, const double* h0,
                                             const double* h1, int L, int flag, double* memory,
                                             double* work1, double* work2, std::int64_t capacity,
                                             const parallel::Crew& crew) {
  const auto output_column = output_column_for(target);
  const auto output_pairs = output_pairs_for(target);
  const int64_t h = n / 2;
  const int64_t count = kept(L);
  const int participants = crew.participants();
  const int64_t slots = window_slots(participants, m, n, L);
  const int64_t own_doubles = per_participant(participants, m, n, L);
  const int64_t group = adjoint_rows::group_pairs(m);
  const PairShape shape = pair_shape(L);
  // The pairs whose window lies inside the coefficients: u_first … u_last.
  const int64_t u_first = std::max<int64_t>(0, -shape.base);
  const int64_t u_last = std::min(h - shape.base - shape.width, (n - 2 - shape.first) / 2);
  const bool stream = streaming::kBypassesCache && stride % kCacheLineDoubles == 0 &&
                      beyond_last_level_cache(m, n);
  auto synthesise = [&](double* into, int64_t c) {
    const double* top = approximation_in_y && c < h ? y + c * stride : w + c * stride;
    inv_wavelet_one_level_split_for_target(target, into, top, w + c * stride + m / 2, m, h0, h1,
                                           L, flag);
  };
  const Inputs inputs{approximation_in_y ? y : w, w, stride, h, m};
  Coefficients ends{memory, memory + 2 * count * m, nullptr, 0, count, h, m};
  auto fill_end = [&](double* base, int64_t k, int64_t p) {
    synthesise(ends.slot(base, k, 0), p);
    synthesise(ends.slot(base, k, 1), h + p);
  };
  for (int64_t q = 0; q < count; ++q) {
    fill_end(ends.head, q, q);
    fill_end(ends.tail, q, h - count + q);
  }
  // Output columns begin … end − 1, from the last down, by one participant
  // with a window of its own.
  auto sweep = [&](int64_t begin, int64_t end, int participant) {
    if (begin >= end) return;
    const auto b = crew.work(participant, work1, work2, capacity);
    double* own = memory + 4 * count * m + int64_t{participant} * own_doubles;
    Coefficients k = ends;
    k.window = own;
    auto* terms = reinterpret_cast<Term*>(own + 2 * slots * m);
    static_assert(sizeof(Term) <= 4 * sizeof(double));
    const int64_t slot_doubles = 2 * m;
    // Coefficients filled_lo … filled_hi are in the window (none yet).
    int64_t filled_lo = 1, filled_hi = 0;
    auto fill = [&](int64_t p) {
      double* to = k.window + (p - k.origin) * slot_doubles;
      if (p < count || p >= h - count) {
        std::memcpy(to, k.at(p, 0), static_cast<std::size_t>(slot_doubles) * sizeof(double));
      } else {
        synthesise(to, p);
        synthesise(to + m, h + p);
      }
    };
    // Coefficients lo … hi (at most slots of them) into the window.
    auto ensure = [&](int64_t lo, int64_t hi) {
      if (lo > hi) return;
      if (lo < k.origin || hi >= k.origin + slots || filled_lo > filled_hi) {
        // Keep what is in and still wanted, the highest at the top slot.
        const int64_t origin = hi - (slots - 1);
        const int64_t keep_lo = std::max(filled_lo, lo), keep_hi = std::min(filled_hi, hi);
        auto move = [&](int64_t p) {
          std::memcpy(k.window + (p - origin) * slot_doubles,
                      k.window + (p - k.origin) * slot_doubles,
                      static_cast<std::size_t>(slot_doubles) * sizeof(double));
        };
        if (origin < k.origin) {
          for (int64_t p = keep_hi; p >= keep_lo; --p) move(p);
        } else if (origin > k.origin) {
          for (int64_t p = keep_lo; p <= keep_hi; ++p) move(p);
        }
        k.origin = origin;
        filled_lo = keep_lo;
        filled_hi = keep_hi;
      }
      if (filled_lo > filled_hi) {
        for (int64_t p = hi; p >= lo; --p) fill(p);
        filled_lo = lo;
        filled_hi = hi;
        return;
      }
      for (int64_t p = filled_hi + 1; p <= hi; ++p) fill(p);
      for (int64_t p = filled_lo - 1; p >= lo; --p) fill(p);
      filled_lo = std::min(filled_lo, lo);
      filled_hi = std::max(filled_hi, hi);
    };
    // The pairs that lie wholly in begin … end − 1.
    const int64_t u_low = std::max(u_first, (begin - shape.first + 1) / 2);
    for (int64_t t = end - 1; t >= begin;) {
      const int64_t u = (t - shape.first - 1) / 2;
      if (shape.width > 0 && t - shape.first >= 1 && (t - shape.first - 1) % 2 == 0 &&
          u >= u_low && u <= u_last) {
        const int64_t u_lo = std::max(u_low, u - group + 1);
        ensure(u_lo + shape.base, u + shape.base + shape.width - 1);
        // The next group synthesises the coefficients below this window,
        // those above the head.
        const int64_t below = u_lo + shape.base - 1;
        output_pairs(y, stride, k.window + (u_lo + shape.base - k.origin) * slot_doubles, m,
                     2 * u_lo + shape.first, u - u_lo + 1, h0, h1, L, stream, inputs,
                     below >= count ? below : -1);
        t = 2 * u_lo + shape.first - 1;
        continue;
      }
      ensure(std::max(lowest_coefficient(t, L), count),
             std::min(highest_coefficient(t, L), h - count - 1));
      output_column(y + t * stride, b.work1, terms, k, h0, h1, L, flag, t);
      --t;
    }
    streaming::fence();
  };
  // Bands of output columns from the last down, each shared among the
  // threads: band [lo, hi) writes y's columns lo … hi − 1 and reads the
  // approximation of coefficients below lo only (output column t reads none
  // above t/2 + L/2); the first band writes no column of the approximation.
  // The last band, the first few columns, runs on one thread, whose sweep
  // from the top down reads each column before overwriting it.
  int64_t hi = n;
  while (hi > 0) {
    int64_t lo = hi > h ? h : std::max<int64_t>(0, hi / 2 + L + 2);
    if (lo >= hi || hi - lo < 4 * count) lo = 0;
    const int64_t band_hi = hi;
    const parallel::Team team =
        lo == 0 ? parallel::Team{1, crew.interrupt, true, 1} : crew.team();
    parallel::for_each_share(team, band_hi - lo, 1,
                             [&](int64_t b0, int64_t e0, int participant) {
                               sweep(lo + b0, lo + e0, participant);
                             });
    hi = lo;
  }
}

}  // namespace waveletops
