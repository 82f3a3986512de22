// The adjoint of one analysis level, in two stages.
//
// Spread: coefficient q with tap t lands in scratch entry j = 2q + L − 1 − t,
//   s[j] = Σ_{2q + L − 1 − t = j} h0[t]·a[q] + h1[t]·d[q],
// the transpose of filtering and keeping every second output.
// Fold-back: scratch entry j stands for position p = j + ⌊L/2⌋ − L + 1, the
// position tap t of coefficient q reads in the analysis (2q + ⌊L/2⌋ − t);
// adding s[j] into y[E(p)] is the transpose of the boundary extension.
//
// The spread visits the entries in increasing j. Entries below the last
// coefficient's reach (j < 2h) count the coefficients down from ⌊j/2⌋, the
// entries past it count down from the last coefficient h − 1; each term is
// added as s ← (h1[t]·d[q] + h0[t]·a[q]) + s. That order is part of the result.
//
// The literal form (adj_wavelet_one_level, in the reference library) runs the
// two stages over a scratch of n + L − 1 doubles; the fast form here needs no
// scratch: the few outputs that take part in the fold-back get their entries
// term by term in the fold-back's order, every other output is 0.0 plus its
// own entry, computed by a branch-free loop vectorised across outputs
// (adjoint_spread.h). Both add every term and every entry in the same order,
// so they agree bit for bit.
#include "adjoint_level.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "adjoint_spread.h"
#include "spread_entries.h"
#include "extension.h"
#include "../simd/fixed_length.h"
#include "in_place_level.h"
#include "pair_interior.h"
#include "../simd/simd_dispatch.h"
#include "../simd/stream_prefetch.h"
#include "../simd/tap_groups.h"

namespace adyx_level {

namespace {

using std::int64_t;

// ---- Interior outputs, vectorised across pairs ----------------------------
// out[2k] and out[2k + 1] are the even and odd entries of pair k; a and d
// point at the coefficients of pair 0 (adjoint_spread.h). The fold-back gives
// an interior output 0.0 + s for its entry s; an entry is a sum that starts
// at +0.0, which no addition turns into −0.0, so 0.0 + s is s bit for bit and
// the loops store s.

// Short filters: both entries of a pair in one pass, every tap in a register,
// each coefficient loaded once for both.
template <int L>
TOOLBOX_INLINE_BODY void short_filter_pairs(double* TOOLBOX_RESTRICT out,
                                            const double* TOOLBOX_RESTRICT a,
                                            const double* TOOLBOX_RESTRICT d, int64_t pairs,
                                            const double* h0, const double* h1) {
  const adjoint::SpreadShortTaps<L> taps(h0, h1);
  constexpr int G0 = adjoint::SpreadShortTaps<L>::G0;
  stream_prefetch::for_each(a, d, pairs, [&](int64_t k) TOOLBOX_INLINE_LAMBDA {
    double A[G0], D[G0];
    for (int g = 0; g < G0; ++g) {
      A[g] = a[k - g];
      D[g] = d[k - g];
    }
    out[2 * k] = taps.even(A, D);
    out[2 * k + 1] = taps.odd(A, D);
  });
}

// Longer filters: the even and the odd entries of a block of pairs
// (pair_interior.h), taps first_tap, first_tap − 2, … for each.
TOOLBOX_INLINE_BODY void interior_body(double* out, const double* a, const double* d,
                                       int64_t pairs, const double* h0, const double* h1,
                                       int64_t L) {
  const auto short_filter = [&](auto length) TOOLBOX_INLINE_LAMBDA {
    short_filter_pairs<decltype(length)::value>(out, a, d, pairs, h0, h1);
  };
  pair_interior::run(out, pairs, L, short_filter,
                     [&](double* acc, int64_t b, int64_t nb, auto q) TOOLBOX_INLINE_LAMBDA {
    constexpr bool kOdd = decltype(q)::value == 1;
    const int64_t first_tap = kOdd ? L - 2 : L - 1;
    pair_interior::sums(acc, nb, kOdd ? L / 2 : (L + 1) / 2,
                        [&](auto size, auto first, int64_t g0) TOOLBOX_INLINE_LAMBDA {
      adjoint::add_entry_taps<decltype(size)::value, decltype(first)::value>(
          acc, a + b - g0, d + b - g0, nb, std::integral_constant<int64_t, 1>{}, h0, h1, first_tap,
          g0);
    });
  });
}

using InteriorFn = void (*)(double*, const double*, const double*, int64_t, const double*,
                            const double*, int64_t);

TOOLBOX_PER_TARGET(interior, interior_body,
                   (double* out, const double* a, const double* d, int64_t pairs, const double* h0,
                    const double* h1, int64_t L),
                   (out, a, d, pairs, h0, h1, L))

// Adds the entries of j in [from, to) into the outputs they fold onto;
// at(i) is where output i is summed.
template <class At>
void fold_entries(At at, const adjoint::SpreadGeometry& g, const double* a, const double* d,
                  const double* h0, const double* h1, int flag, int64_t from, int64_t to) {
  for (int64_t j = from; j < to; ++j) {
    double& sample = at(adjoint::fold_target(g, j, flag));
    sample = sample + adjoint::spread_entry(g, a, d, h0, h1, j);
  }
}

// The edge outputs in the fold-back's order: 0.0, the entries before the
// signal, their own entry, then the entries past the signal (which fold onto
// edge outputs only), each summed at at(i).
template <class At>
void edge_outputs(At at, const adjoint::SpreadGeometry& g, const double* a, const double* d,
                  const double* h0, const double* h1, int flag) {
  const int64_t edges = adjoint::edge_count(g);
  for (int64_t k = 0; k < edges; ++k) at(adjoint::edge_output(g, k)) = 0.0;
  fold_entries(at, g, a, d, h0, h1, flag, 0, g.j0);
  for (int64_t k = 0; k < edges; ++k) {
    const int64_t i = adjoint::edge_output(g, k);
    at(i) = at(i) + adjoint::spread_entry(g, a, d, h0, h1, g.j0 + i);
  }
  fold_entries(at, g, a, d, h0, h1, flag, g.j0 + g.n, g.m);
}

// Lengths outside the plug-ins' contract (odd, or below 2) by the literal
// form's terms in its order, each spread entry added as it is computed.
void odd_length_level(double* y, const double* a, const double* d, int n, const double* h0,
                      const double* h1, int L, int flag) {
  if (n <= 0) return;
  const std::int64_t h = n / 2;
  if (h == 0) {
    y[0] = 0.0;
    return;
  }
  const std::int64_t taps = std::max(L, 0);
  const std::int64_t m = 2 * h + taps - 1;
  fold_back(y, n, taps, m, flag,
            [&](std::int64_t j) { return spread_entry(a, d, h0, h1, taps, h, m, j); });
}

// Levels with interior pairs: n even and at least 2, L ≥ 1.
bool has_pairs(int n, int L) { return n >= 2 && n % 2 == 0 && L > 0; }

// Every output outside the interior pairs.
void edges(double* y, const double* a, const double* d, int n, const double* h0, const double* h1,
           int L, int flag) {
  if (n < 2 || n % 2 != 0) {
    odd_length_level(y, a, d, n, h0, h1, L, flag);
    return;
  }
  if (L <= 0) {
    std::fill(y, y + n, 0.0);
    return;
  }
  edge_outputs([y](int64_t i) -> double& { return y[i]; }, adjoint::spread_geometry(n, L), a, d,
               h0, h1, flag);
}

void adjoint_level(InteriorFn interior, double* y, const double* a, const double* d, int n,
                   const double* h0, const double* h1, int L, int flag) {
  edges(y, a, d, n, h0, h1, L, flag);
  if (!has_pairs(n, L)) return;
  const adjoint::SpreadGeometry g = adjoint::spread_geometry(n, L);
  if (adjoint::has_interior(g)) interior(y + g.i0, a + g.u0, d + g.u0, g.pairs, h0, h1, L);
}

// The level over one buffer (in_place_level.h): interior pair k reads the
// coefficients u0 + k − ⌈L/2⌉ + 1 … u0 + k.
bool adjoint_level_in_place(InteriorFn interior, double* buffer, const double* d, int n,
                            const double* h0, const double* h1, int L, int flag) {
  if (n < 2 || n % 2 != 0) return false;
  if (L <= 0) {
    std::fill(buffer, buffer + n, 0.0);
    return true;
  }
  const double* a = buffer + n / 2;
  const adjoint::SpreadGeometry g = adjoint::spread_geometry(n, L);
  return in_place::run_level(
      buffer, n, g.i0, g.i1, g.u0 - (L + 1) / 2 + 1,
      [&](double* held) {
        edge_outputs([&](int64_t i) -> double& { return held[in_place::edge_rank(g.i0, g.i1, i)]; },
                     g, a, d, h0, h1, flag);
      },
      [&](double* out, int64_t k, int64_t count) {
        interior(out, a + g.u0 + k, d + g.u0 + k, count, h0, h1, L);
      });
}

}  // namespace

void adj_wavelet_one_level_for_target(simd::Target target, double* y, const double* c, int n,
                                      const double* h0, const double* h1, int L, int flag) {
  adj_wavelet_one_level_split_for_target(target, y, c, c + n / 2, n, h0, h1, L, flag);
}

void adj_wavelet_one_level_split_for_target(simd::Target target, double* y, const double* a,
                                            const double* d, int n, const double* h0,
                                            const double* h1, int L, int flag) {
  adjoint_level(interior_for(target), y, a, d, n, h0, h1, L, flag);
}

bool adj_wavelet_one_level_in_place_for_target(simd::Target target, double* buffer,
                                               const double* detail, int n, const double* h0,
                                               const double* h1, int L, int flag) {
  return adjoint_level_in_place(interior_for(target), buffer, detail, n, h0, h1, L, flag);
}

level_parts::Interior adj_wavelet_one_level_interior(int n, int L) {
  if (!has_pairs(n, L)) return {0, 0};
  const adjoint::SpreadGeometry g = adjoint::spread_geometry(n, L);
  return {g.i0, g.pairs};
}

void adj_wavelet_one_level_edges(double* y, const double* a, const double* d, int n,
                                 const double* h0, const double* h1, int L, int flag) {
  edges(y, a, d, n, h0, h1, L, flag);
}

void adj_wavelet_one_level_pairs_for_target(simd::Target target, double* y, const double* a,
                                            const double* d, int n, const double* h0,
                                            const double* h1, int L, std::int64_t begin,
                                            std::int64_t end) {
  if (end <= begin || !has_pairs(n, L)) return;
  const adjoint::SpreadGeometry g = adjoint::spread_geometry(n, L);
  interior_for(target)(y + g.i0 + 2 * begin, a + g.u0 + begin, d + g.u0 + begin, end - begin, h0,
                       h1, L);
}

}  // namespace adyx_level
