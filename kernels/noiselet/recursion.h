// The fast noiselet transform of whole columns on one thread: the first row
// pass, then each two-block column's row pass and the recursion into the
// block pairs it leaves, so that every pass over a block pair runs in the
// cache level that holds it (see noiselet.cpp).
//
// The recursion crosses out-of-line calls (an inline body cannot call
// itself): each target's build of pair_problem_body is handed down as a
// PairProblem, so every level of it runs that target's build.
#pragma once

#include <cstdint>

#include "../simd/simd_dispatch.h"
#include "butterfly_passes.h"
#include "lookahead.h"
#include "stage_plan.h"

namespace noiselet {

// Stages F_1 … F_{m−1} of a two-block column of 2^m values, m > the leaf
// size, by one target's build, which takes itself along.
struct PairProblem {
  void (*run)(double* lo, double* hi, int m, Lookahead& ahead, const PairProblem& self);
};

// Finishes the 2^g block pairs left by a row pass of g stages over a
// two-block column of 2^m values: each is a two-block column of 2^(m−g)
// values, handed to `self` when it is larger than a leaf.
template <int V>
TOOLBOX_INLINE_BODY void finish_block_pairs(double* lo, double* hi, int m, int g, Lookahead& ahead,
                                            const PairProblem& self) {
  const int64_t half = int64_t{1} << (m - 1);
  const int64_t pairs = int64_t{1} << g;
  const int64_t block = half >> g;
  switch (m - g - kTailBits) {
    case 0: tail_pass(lo, hi, half, ahead); return;
    case 1: leaves<V, 1>(lo, hi + half, pairs, ahead); return;
    case 2: leaves<V, 2>(lo, hi + half, pairs, ahead); return;
    case 3: leaves<V, 3>(lo, hi + half, pairs, ahead); return;
    case 4:
      if constexpr (most_row_stages(V) == 4) {
        leaves<V, 4>(lo, hi + half, pairs, ahead);
        return;
      }
      break;
    default: break;
  }
  for (int64_t x = 0; x < pairs; ++x)
    self.run(lo + x * block, hi + (pairs - 1 - x) * block, m - g, ahead, self);
}

template <int V>
TOOLBOX_INLINE_BODY void pair_problem_body(double* lo, double* hi, int m, Lookahead& ahead,
                                           const PairProblem& self) {
  const int g = stages_for_pair_pass(V, m);
  any_row_pass<V>(g, lo, hi, int64_t{1} << (m - g), ahead);
  finish_block_pairs<V>(lo, hi, m, g, ahead, self);
}

// Every column, n > 2^kTailBits.
template <int V>
TOOLBOX_INLINE_BODY void columns_body(double* out, const double* in, int n, int c,
                                      const PairProblem& pair_problem) {
  const int m = length_bits(n);
  const int g = stages_for_first_pass(V, m);
  const int later_passes = passes_for_pair_problem(V, m - g);
  for (int col = 0; col < c; ++col) {
    any_first_row_pass<V>(g, out, in, int64_t{1} << (m - g));
    Lookahead ahead;
    if (col + 1 < c && n <= kLookaheadRows) ahead = Lookahead(in + n, out + n, n, later_passes);
    finish_block_pairs<V>(out, out + n / 2, m, g, ahead, pair_problem);
    // Pointer steps keep the column offsets 64-bit.
    in += n;
    out += n;
  }
}

// The stages left on one block pair of 2^m values: finish_block_pairs after
// a pass of no stages, which leaves the pair itself.
template <int V>
TOOLBOX_INLINE_BODY void finish_pair_body(double* lo, double* hi, int m,
                                          const PairProblem& pair_problem) {
  Lookahead none;
  finish_block_pairs<V>(lo, hi, m, 0, none, pair_problem);
}

}  // namespace noiselet
