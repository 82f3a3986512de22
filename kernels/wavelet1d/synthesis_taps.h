// Which taps each synthesis output takes, by the parity of its index.
//
// Output t of a synthesis level adds, for j = 0 … L−1 with s + t + j even
// (s = ⌊L/2⌋ − L), the term for coefficient position (s + t + j)/2 with taps
// h0[L−1−j] and h1[L−1−j]. For t = 2u + q the j that count are
// first_tap, first_tap + 2, … (count of them, the same for every u of that
// parity), and term g reads position u + base + g: the outputs of one parity
// all take the same taps, at positions that move by one from one output to
// the next.
#pragma once

#include <algorithm>
#include <cstdint>

#include "kernels/simd/simd_dispatch.h"

namespace waveletops {

namespace wavelet {

struct ParityTaps {
  std::int64_t first_tap;
  std::int64_t count;
  std::int64_t base;
};

// The taps of the outputs of parity q (0 even, 1 odd) for L ≥ 0 taps.
inline ParityTaps parity_taps(std::int64_t L, std::int64_t q) {
  const std::int64_t s = L / 2 - L;
  const std::int64_t first_tap = (s + q) % 2 == 0 ? 0 : 1;
  const std::int64_t count = first_tap < L ? (L - 1 - first_tap) / 2 + 1 : 0;
  return {first_tap, count, (s + q + first_tap) / 2};
}

// The pairs of outputs (2u, 2u + 1) with lo ≤ u < hi whose terms all read
// positions inside 0 … h−1, for n outputs from h = n/2 coefficients of each
// sequence; hi ≥ lo, and hi ≤ n/2 so that both outputs of a pair exist.
struct InteriorPairs {
  std::int64_t lo;
  std::int64_t hi;
};

inline InteriorPairs interior_pairs(const ParityTaps taps[2], std::int64_t n) {
  const std::int64_t h = n / 2;
  std::int64_t lo = 0;
  std::int64_t hi = n / 2;
  for (int q = 0; q < 2; ++q) {
    if (taps[q].count == 0) continue;
    if (-taps[q].base > lo) lo = -taps[q].base;
    if (h - taps[q].base - taps[q].count + 1 < hi) hi = h - taps[q].base - taps[q].count + 1;
  }
  return {lo, hi < lo ? lo : hi};
}

// The lowest base of the parities that take a term, 0 when neither does:
// output pair u reads no coefficient position below u + lowest_base.
inline std::int64_t lowest_base(const ParityTaps taps[2]) {
  std::int64_t lowest = 0;
  bool any = false;
  for (int q = 0; q < 2; ++q) {
    if (taps[q].count == 0) continue;
    lowest = any ? std::min(lowest, taps[q].base) : taps[q].base;
    any = true;
  }
  return lowest;
}

// The same placement fixed at compile time, for filters short enough that
// their taps stay in registers: counts, bases, the lower base (low) of the
// parities that take a term, each parity's first position above it (shift)
// and how many positions the two parities read together (span).
template <int L>
struct ShortFilter {
  static constexpr int s = L / 2 - L;
  static constexpr int first_tap(int q) { return (s + q) % 2 == 0 ? 0 : 1; }
  static constexpr int count(int q) { return first_tap(q) < L ? (L - 1 - first_tap(q)) / 2 + 1 : 0; }
  static constexpr int base(int q) { return (s + q + first_tap(q)) / 2; }
  // The lowest coefficient offset either parity reads, and each parity's
  // first offset above it.
  static constexpr int low = count(0) == 0 ? base(1) : count(1) == 0 ? base(0)
                             : (base(0) < base(1) ? base(0) : base(1));
  static constexpr int shift(int q) { return base(q) - low; }
  static constexpr int span = (shift(0) + count(0) > shift(1) + count(1)) ? shift(0) + count(0)
                                                                          : shift(1) + count(1);
  // When ⌈L/2⌉ is even (L = 3, 4, 7, 8, 11, …) the odd outputs' first position
  // is one above the even outputs', so output 2u + 1 and output 2u + 2 read
  // the same positions, from u + base(1) on: shared_span of them, one fewer
  // than span.
  static constexpr bool odd_then_even = count(0) > 0 && count(1) > 0 && base(1) == base(0) + 1;
  static constexpr int shared_span = count(0) > count(1) ? count(0) : count(1);
};

// A short filter's taps by parity, loaded once by the loop that uses them
// (they stay in registers), and the two outputs of a pair from the span
// coefficients of each sequence it reads, A[k] and D[k] at position low + k:
// each parity's terms in increasing g, each term's two products added first,
// then added to the running sum, which starts at 0.0.
template <int L>
struct ShortFilterTaps {
  using F = ShortFilter<L>;
  static constexpr int C0 = F::count(0), C1 = F::count(1);
  double e0[C0 > 0 ? C0 : 1], e1[C0 > 0 ? C0 : 1], o0[C1 > 0 ? C1 : 1], o1[C1 > 0 ? C1 : 1];

  TOOLBOX_INLINE_BODY ShortFilterTaps(const double* h0, const double* h1) {
    for (int g = 0; g < C0; ++g) {
      e0[g] = h0[L - 1 - (F::first_tap(0) + 2 * g)];
      e1[g] = h1[L - 1 - (F::first_tap(0) + 2 * g)];
    }
    for (int g = 0; g < C1; ++g) {
      o0[g] = h0[L - 1 - (F::first_tap(1) + 2 * g)];
      o1[g] = h1[L - 1 - (F::first_tap(1) + 2 * g)];
    }
  }
  TOOLBOX_INLINE_BODY double even(const double* A, const double* D) const {
    return even_from(A + F::shift(0), D + F::shift(0));
  }
  TOOLBOX_INLINE_BODY double odd(const double* A, const double* D) const {
    return odd_from(A + F::shift(1), D + F::shift(1));
  }
  // The same outputs from the parity's own first position: A[g] and D[g]
  // are the coefficients of term g.
  TOOLBOX_INLINE_BODY double even_from(const double* A, const double* D) const {
    double sum = 0.0;
    for (int g = 0; g < C0; ++g) sum = sum + (A[g] * e0[g] + D[g] * e1[g]);
    return sum;
  }
  TOOLBOX_INLINE_BODY double odd_from(const double* A, const double* D) const {
    double sum = 0.0;
    for (int g = 0; g < C1; ++g) sum = sum + (A[g] * o0[g] + D[g] * o1[g]);
    return sum;
  }
};

}  // namespace wavelet

}  // namespace waveletops
