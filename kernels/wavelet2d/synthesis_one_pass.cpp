// Output column t of the row level: for j from j0 (0 when s + t is even,
// else 1) to L − 1 in steps of 2, with p = (s + t + j)/2 folded to (A, D)
// (coefficient_fold.h), the running sum of each row, from 0.0, gains
// A·h0[L − 1 − j] + D·h1[L − 1 − j], the two products summed first: the
// order of the 1-D level (synthesis_level.cpp). A mirrored detail that the
// fold negates is multiplied by the negated tap instead, which gives the
// same product bit for bit.
#include "synthesis_one_pass.h"

#include <algorithm>
#include <cstdint>

#include "kernels/simd/fixed_length.h"
#include "kernels/simd/loop_hints.h"
#include "kernels/simd/streaming_store.h"
#include "kernels/simd/tap_groups.h"
#include "kernels/wavelet1d/coefficient_fold.h"
#include "kernels/wavelet1d/synthesis_level.h"

namespace waveletops {

namespace {

using std::int64_t;

// Coefficients of each half kept: the ring holds the window of the output
// column being computed; the head and tail hold the first and last ones.
int64_t kept(int64_t L) { return L / 2 + 3; }

// Where the column-synthesised coefficients lie: coefficient p (0 … h − 1)
// of the approximation half in a, of the detail half in d, each m doubles,
// in the head for p < count, in the tail for p ≥ h − count, else in the
// ring, slot p mod count.
struct Coefficients {
  double* head;  // 2·count columns: approximation, then detail
  double* tail;
  double* ring;
  int64_t count;
  int64_t h;
  int64_t m;
  double* slot(double* base, int64_t k, int half) const { return base + (2 * k + half) * m; }
  const double* at(int64_t p, int half) const {
    if (p < count) return slot(head, p, half);
    if (p >= h - count) return slot(tail, p - (h - count), half);
    return slot(ring, p % count, half);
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

}  // namespace

std::int64_t inv_wavelet_level2D_sweep_doubles(int threads, std::int64_t m, std::int64_t n,
                                               int L) {
  if (L <= 0 || n / 2 < 4 * kept(L)) return 0;
  // Two columns per kept coefficient in the head, the tail and each
  // participant's ring, and room for a participant's terms.
  const int64_t per_ring = 2 * kept(L) * m + term_doubles(L);
  return (int64_t{std::max(threads, 1)} + 2) * per_ring;
}

void inv_wavelet_level2D_one_pass_for_target(simd::Target target, double* y, const double* w,
                                             std::int64_t stride, int m, int n,
                                             bool approximation_in_y, const double* h0,
                                             const double* h1, int L, int flag, double* memory,
                                             double* work1, double* work2, std::int64_t capacity,
                                             const parallel::Crew& crew) {
  const auto output_column = output_column_for(target);
  const int64_t h = n / 2;
  const int64_t count = kept(L);
  const int64_t per_ring = 2 * count * m + term_doubles(L);
  auto synthesise = [&](double* into, int64_t c) {
    const double* top = approximation_in_y && c < h ? y + c * stride : w + c * stride;
    inv_wavelet_one_level_split_for_target(target, into, top, w + c * stride + m / 2, m, h0, h1,
                                           L, flag);
  };
  auto fill = [&](const Coefficients& k, double* base, int64_t slot, int64_t p) {
    synthesise(k.slot(base, slot, 0), p);
    synthesise(k.slot(base, slot, 1), h + p);
  };
  Coefficients ends{memory, memory + per_ring, nullptr, count, h, m};
  for (int64_t q = 0; q < count; ++q) {
    fill(ends, ends.head, q, q);
    fill(ends, ends.tail, q, h - count + q);
  }
  // Output columns begin … end − 1, from the last down, by one participant
  // with a ring of its own.
  auto sweep = [&](int64_t begin, int64_t end, int participant) {
    if (begin >= end) return;
    const auto b = crew.work(participant, work1, work2, capacity);
    double* own = memory + (2 + int64_t{participant}) * per_ring;
    const Coefficients k{ends.head, ends.tail, own, count, h, m};
    auto* terms = reinterpret_cast<Term*>(own + 2 * count * m);
    static_assert(sizeof(Term) <= 4 * sizeof(double));
    // Coefficients from `next` down are still to be synthesised into the
    // ring; those of the head and tail are in already.
    int64_t next = std::min(h - count - 1, highest_coefficient(end - 1, L));
    for (int64_t t = end - 1; t >= begin; --t) {
      const int64_t low = std::max(lowest_coefficient(t, L), count);
      for (; next >= low; --next) fill(k, k.ring, next % count, next);
      output_column(y + t * stride, b.work1, terms, k, h0, h1, L, flag, t);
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
