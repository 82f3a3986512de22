// The spread and fold-back of the adjoint level (adyx_level.h), split for the
// fast paths into the few outputs that take part in the fold-back and the
// many that do not.
//
// With h = n/2 coefficient pairs and L taps, the spread has m = n + L − 1
// entries; entry j stands for position p = j − j0, j0 = L − 1 − ⌊L/2⌋, and is
// its own sum, from 0.0, of the terms (h1[t]·d[q] + h0[t]·a[q]) in a fixed
// order. The fold-back adds the entries into y[E(p)] in increasing j, each y
// starting from 0.0. So output i receives, in this order: the entries of the
// positions before the signal that fold onto it, its own entry j0 + i, and
// the entries of the positions past the signal that fold onto it.
//
// The positions outside the signal lie within ⌊L/2⌋ of its ends and, when the
// signal is long enough, fold onto samples within ⌊L/2⌋ + 1 of its ends. So
// the outputs split into
//   edge outputs, [0, i0) and [i1, n): 0.0, then the folded entries and their
//     own entry in the order above, each entry summed term by term;
//   interior outputs, [i0, i1): 0.0 + their own entry, all of whose terms are
//     present (a "body" entry), vectorised across outputs.
// i0 + j0 is even, so the interior outputs come in pairs (even entry 2u, odd
// entry 2u + 1) for the pair index u from u0 on:
//   even: taps L − 1 − 2g with a[u − g], d[u − g] for g < G0 = ⌈L/2⌉
//   odd:  taps L − 2 − 2g with a[u − g], d[u − g] for g < G1 = ⌊L/2⌋
// each added as s ← (h1·d + h0·a) + s in increasing g.
#pragma once

#include <algorithm>
#include <cstdint>

#include "extension.h"
#include "../simd/simd_dispatch.h"

namespace adjoint {

using std::int64_t;

struct SpreadGeometry {
  int64_t n;      // signal length, even and at least 2
  int64_t h;      // coefficient pairs, n/2
  int64_t taps;   // L ≥ 1
  int64_t m;      // spread entries, n + L − 1
  int64_t j0;     // entry of position 0
  int64_t i0;     // first interior output
  int64_t i1;     // end of the interior outputs (i1 − i0 even; i1 = i0 when none)
  int64_t u0;     // pair index of output i0: i0 + j0 = 2·u0
  int64_t pairs;  // (i1 − i0)/2
};

// Needs n even and at least 2, L ≥ 1.
inline SpreadGeometry spread_geometry(int64_t n, int64_t L) {
  SpreadGeometry g{};
  g.n = n;
  g.h = n / 2;
  g.taps = L;
  g.m = n + L - 1;
  g.j0 = L - 1 - L / 2;
  // Edges of ⌊L/2⌋ + 2 outputs hold every folded position with room to spare
  // and keep the interior entries inside the coefficients.
  const int64_t edge = L / 2 + 2;
  g.i0 = g.i1 = n;
  if (2 * edge < n) {
    int64_t i0 = edge + (edge + g.j0) % 2;
    int64_t i1 = n - edge;
    if ((i1 - i0) % 2 != 0) --i1;
    if (i1 > i0) {
      g.i0 = i0;
      g.i1 = i1;
    }
  }
  g.u0 = (g.i0 + g.j0) / 2;
  g.pairs = (g.i1 - g.i0) / 2;
  return g;
}

inline bool has_interior(const SpreadGeometry& g) { return g.i1 > g.i0; }

// Edge outputs in increasing order: [0, i0), then [i1, n); k-th of them.
inline int64_t edge_count(const SpreadGeometry& g) { return g.i0 + (g.n - g.i1); }
inline int64_t edge_output(const SpreadGeometry& g, int64_t k) {
  return k < g.i0 ? k : g.i1 + (k - g.i0);
}
// The rank among the edge outputs of an edge output i.
inline int64_t edge_rank(const SpreadGeometry& g, int64_t i) {
  return i < g.i0 ? i : g.i0 + (i - g.i1);
}

// The output that entry j folds onto.
inline int64_t fold_target(const SpreadGeometry& g, int64_t j, int flag) {
  return wavelet::extension_index(j - g.j0, g.n, flag);
}

// The terms of entry j in the order they are added: for k = 0 … count − 1
// the tap first_tap − 2k with the coefficient pair first_pair − k. Below the
// last pair's reach (j < 2h) the pairs count down from ⌊j/2⌋ with the taps
// L − 1 − (j mod 2), L − 3 − (j mod 2), … while both exist; past it the pairs
// count down from h − 1 with the taps m − 2 − j, m − 4 − j, … down to tap 0
// or pair 0.
struct Terms {
  int64_t first_tap;
  int64_t first_pair;
  int64_t count;
};

inline Terms entry_terms(const SpreadGeometry& g, int64_t j) {
  // An even l = 2k runs from 0 to the last value both indices allow.
  auto up_to = [](int64_t last) { return last < 0 ? 0 : last / 2 + 1; };
  if (j < 2 * g.h) {
    const int64_t first_tap = g.taps - 1 - j % 2;
    return {first_tap, j / 2, up_to(std::min(j, first_tap))};
  }
  return {g.m - 2 - j, g.h - 1, up_to(std::min(g.m - 2 - j, 2 * g.h - 2))};
}

// Entry j of the spread, term by term.
inline double spread_entry(const SpreadGeometry& g, const double* a, const double* d,
                           const double* h0, const double* h1, int64_t j) {
  const Terms e = entry_terms(g, j);
  double sum = 0.0;
  for (int64_t k = 0; k < e.count; ++k) {
    const int64_t t = e.first_tap - 2 * k, q = e.first_pair - k;
    sum = (h1[t] * d[q] + h0[t] * a[q]) + sum;
  }
  return sum;
}

// A short filter's interior taps, loaded once by the loop that uses them (they
// stay in registers), and the two entries of pair u from A[g] = a[u − g] and
// D[g] = d[u − g], g < ⌈L/2⌉: each added as s ← (h1·d + h0·a) + s in
// increasing g, from 0.0.
template <int L>
struct SpreadShortTaps {
  static constexpr int G0 = (L + 1) / 2, G1 = L / 2;
  double e0[G0], e1[G0], o0[G1 > 0 ? G1 : 1], o1[G1 > 0 ? G1 : 1];

  TOOLBOX_INLINE_BODY SpreadShortTaps(const double* h0, const double* h1) {
    for (int g = 0; g < G0; ++g) {
      e0[g] = h0[L - 1 - 2 * g];
      e1[g] = h1[L - 1 - 2 * g];
    }
    for (int g = 0; g < G1; ++g) {
      o0[g] = h0[L - 2 - 2 * g];
      o1[g] = h1[L - 2 - 2 * g];
    }
  }
  TOOLBOX_INLINE_BODY double even(const double* A, const double* D) const {
    double sum = 0.0;
    for (int g = 0; g < G0; ++g) sum = (D[g] * e1[g] + A[g] * e0[g]) + sum;
    return sum;
  }
  TOOLBOX_INLINE_BODY double odd(const double* A, const double* D) const {
    double sum = 0.0;
    for (int g = 0; g < G1; ++g) sum = (D[g] * o1[g] + A[g] * o0[g]) + sum;
    return sum;
  }
};

// Adds taps first_tap − 2·(g0 + g), g < G, to the running sums acc[k] of the
// entries of count outputs (the first group starts them from 0.0), each term
// as s ← (h1·d + h0·a) + s: output k's term g reads a[k − g·step] and
// d[k − g·step], a and d pointing at output 0's coefficient u − g0. step is
// 1 for the pairs of a signal, a column's stride for the rows of a strip.
template <int G, bool kFirst, typename Step>
TOOLBOX_INLINE_BODY void add_entry_taps(double* TOOLBOX_RESTRICT acc,
                                        const double* TOOLBOX_RESTRICT a,
                                        const double* TOOLBOX_RESTRICT d, int64_t count, Step step,
                                        const double* h0, const double* h1, int64_t first_tap,
                                        int64_t g0) {
  double t0[G], t1[G];
  for (int g = 0; g < G; ++g) {
    t0[g] = h0[first_tap - 2 * (g0 + g)];
    t1[g] = h1[first_tap - 2 * (g0 + g)];
  }
  for (int64_t k = 0; k < count; ++k) {
    double s = kFirst ? 0.0 : acc[k];
    for (int g = 0; g < G; ++g) s = (d[k - g * step] * t1[g] + a[k - g * step] * t0[g]) + s;
    acc[k] = s;
  }
}

}  // namespace adjoint
