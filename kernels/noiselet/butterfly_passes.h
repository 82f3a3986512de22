// The butterfly passes of the fast noiselet transform (see noiselet.cpp for
// the stages and why these passes give the literal stage loop's result bit
// for bit): stages in registers, row passes over 2^G rows of a two-block
// column, the first row pass that also runs F_m from the input, and the tail
// of the last stages in registers. Each body is vectorised across positions
// in groups of V lanes (V doubles: one vector register of the target),
// written as fixed-length inner loops that the compiler turns into whole
// registers, with no remainder to handle: every row holds a multiple of V
// values.
#pragma once

#include <cstdint>

#include "../simd/loop_hints.h"
#include "../simd/simd_dispatch.h"
#include "lookahead.h"
#include "stage_plan.h"

namespace noiselet {

using std::int64_t;

// Stages F_1 … F_S of a column of 2^G values held in v (all G of them by
// default).
template <int G, int S = G>
TOOLBOX_INLINE_BODY void stages_in_registers(double* v) {
  constexpr int R = 1 << G;
  TOOLBOX_UNROLL
  for (int s = 1; s <= S; ++s) {
    const int flip = R - (R >> s);  // top s of G bits
    TOOLBOX_UNROLL
    for (int r = 0; r < R / 2; ++r) {
      const double t = v[r];
      const double u = v[r ^ flip];
      v[r] = t - u;
      v[r ^ flip] = t + u;
    }
  }
}

// Stages F_1 … F_G of a two-block column whose 2^G rows of C values lie at
// lo + r·C (first half) and hi + r·C (second half), at the positions
// begin … end − 1 of every row (whole cache lines; all of them by default).
// The rows never overlap, which the lane loop is told.
template <int V, int G>
TOOLBOX_INLINE_BODY void row_pass(double* lo, double* hi, int64_t C, Lookahead& ahead,
                                  int64_t begin = 0, int64_t end = -1) {
  if (end < 0) end = C;
  constexpr int R = 1 << G;
  double* rows[R];
  for (int r = 0; r < R / 2; ++r) {
    rows[r] = lo + r * C;
    rows[R / 2 + r] = hi + r * C;
  }
  static_assert(kCacheLineDoubles % V == 0, "whole groups of lanes per line");
  // Rows hold at least 2^kTailBits values, whole lines. The look-ahead's
  // share comes every cache line of the rows: once per whole pass it comes in
  // bursts, and once per group of lanes it costs the two-lane fallback a
  // fifth of its time.
  for (int64_t i0 = begin; i0 < end; i0 += kCacheLineDoubles) {
    ahead.passed(R * kCacheLineDoubles);
    TOOLBOX_GROUP_LOOP
    for (int64_t i = i0; i < i0 + kCacheLineDoubles; i += V) {
      TOOLBOX_IVDEP
      for (int k = 0; k < V; ++k) {
        double v[R];
        TOOLBOX_UNROLL
        for (int r = 0; r < R; ++r) v[r] = rows[r][i + k];
        stages_in_registers<G>(v);
        TOOLBOX_UNROLL
        for (int r = 0; r < R; ++r) rows[r][i + k] = v[r];
      }
    }
  }
}

// Stage F_m from in into out, then F_1 … F_G, for a column of 2^G rows of C
// values. F_m pairs position i of row r with position C − 1 − i of row
// 2^G − 1 − r, so each group of positions is done together with its mirror
// group, whose lanes run backwards; the two groups never meet. Positions
// begin … end − 1 of [0, C/2) with their mirrors (whole groups of lanes; all
// of them by default).
template <int V, int G>
TOOLBOX_INLINE_BODY void first_row_pass(double* TOOLBOX_RESTRICT out,
                                        const double* TOOLBOX_RESTRICT in, int64_t C,
                                        int64_t begin = 0, int64_t end = -1) {
  constexpr int R = 1 << G;
  if (end < 0) end = C / 2;
  TOOLBOX_GROUP_LOOP
  for (int64_t i = begin; i < end; i += V) {
    TOOLBOX_IVDEP
    for (int k = 0; k < V; ++k) {
      const int64_t j = i + k;           // the mirror position is C − 1 − j
      double a[R], b[R];                 // positions j and C − 1 − j of every row
      TOOLBOX_UNROLL
      for (int r = 0; r < R / 2; ++r) {
        const int q = R - 1 - r;
        const double lower_a = in[r * C + j];
        const double upper_b = in[q * C + C - 1 - j];
        const double lower_b = in[r * C + C - 1 - j];
        const double upper_a = in[q * C + j];
        a[r] = upper_b + lower_a;
        b[q] = lower_a - upper_b;
        b[r] = upper_a + lower_b;
        a[q] = lower_b - upper_a;
      }
      stages_in_registers<G>(a);
      stages_in_registers<G>(b);
      TOOLBOX_UNROLL
      for (int r = 0; r < R; ++r) {
        out[r * C + j] = a[r];
        out[r * C + C - 1 - j] = b[r];
      }
    }
  }
}

// The last kTailBits − 1 stages of the two-block column (a, b) of 2·kTailHalf
// values: stage F_s pairs a[l] with b[l XOR f], f the top s − 1 bits of l.
// Each new half is written as one operation over all lanes with one operand
// permuted, the form the compiler turns into whole-register permutes.
TOOLBOX_INLINE_BODY void tail_pair(double* TOOLBOX_RESTRICT a, double* TOOLBOX_RESTRICT b) {
  constexpr int H = kTailHalf;
  double va[H], vb[H];
  TOOLBOX_UNROLL
  for (int l = 0; l < H; ++l) {
    va[l] = a[l];
    vb[l] = b[l];
  }
  TOOLBOX_UNROLL
  for (int s = 1; s < kTailBits; ++s) {
    const int f = H - (H >> (s - 1));
    double na[H], nb[H];
    TOOLBOX_UNROLL
    for (int l = 0; l < H; ++l) na[l] = va[l] - vb[l ^ f];
    TOOLBOX_UNROLL
    for (int l = 0; l < H; ++l) nb[l] = va[l ^ f] + vb[l];
    TOOLBOX_UNROLL
    for (int l = 0; l < H; ++l) {
      va[l] = na[l];
      vb[l] = nb[l];
    }
  }
  TOOLBOX_UNROLL
  for (int l = 0; l < H; ++l) {
    a[l] = va[l];
    b[l] = vb[l];
  }
}

// The last kTailBits − 1 stages of a two-block column with halves of `half`
// values at lo and hi.
TOOLBOX_INLINE_BODY void tail_pass(double* lo, double* hi, int64_t half, Lookahead& ahead) {
  ahead.passed(2 * half);
  for (int64_t y = 0; y < half; y += kTailHalf) tail_pair(lo + y, hi + (half - kTailHalf - y));
}

template <int V>
TOOLBOX_INLINE_BODY void any_row_pass(int g, double* lo, double* hi, int64_t C, Lookahead& ahead,
                                      int64_t begin = 0, int64_t end = -1) {
  static_assert(kRowBits == 3, "one case per row count");
  switch (g) {
    case 1: row_pass<V, 1>(lo, hi, C, ahead, begin, end); break;
    case 2: row_pass<V, 2>(lo, hi, C, ahead, begin, end); break;
    case 3: row_pass<V, 3>(lo, hi, C, ahead, begin, end); break;
    default: row_pass<V, 4>(lo, hi, C, ahead, begin, end); break;
  }
}

template <int V>
TOOLBOX_INLINE_BODY void any_first_row_pass(int g, double* out, const double* in, int64_t C,
                                            int64_t begin = 0, int64_t end = -1) {
  switch (g) {
    case 1: first_row_pass<V, 1>(out, in, C, begin, end); break;
    case 2: first_row_pass<V, 2>(out, in, C, begin, end); break;
    default: first_row_pass<V, 3>(out, in, C, begin, end); break;
  }
}

// Stages F_1 … F_{G + kTailBits − 1} of the `pairs` two-block columns of
// 2^(G + kTailBits) values each whose first halves are consecutive from lo and
// whose second halves are consecutive backwards from hi_end: the block pairs
// of an enclosing two-block column.
template <int V, int G>
TOOLBOX_INLINE_BODY void leaves(double* lo, double* hi_end, int64_t pairs, Lookahead& ahead) {
  constexpr int64_t C = int64_t{1} << kTailBits;
  constexpr int64_t half = C << (G - 1);
  for (int64_t x = 0; x < pairs; ++x) {
    double* a = lo + x * half;
    double* b = hi_end - (x + 1) * half;
    row_pass<V, G>(a, b, C, ahead);
    tail_pass(a, b, half, ahead);
  }
}

// Stage F_m from in into out, then F_1 … F_{m−1}, for each of c columns of
// 2^M values, short enough to sit in registers whole.
template <int M>
TOOLBOX_INLINE_BODY void short_columns(double* out, const double* in, int c) {
  constexpr int N = 1 << M;
  for (int col = 0; col < c; ++col) {
    double v[N];
    TOOLBOX_UNROLL
    for (int j = 0; j < N / 2; ++j) {
      const double lower = in[j];
      const double upper = in[N - 1 - j];
      v[j] = upper + lower;
      v[N - 1 - j] = lower - upper;
    }
    stages_in_registers<M, M - 1>(v);
    TOOLBOX_UNROLL
    for (int j = 0; j < N; ++j) out[j] = v[j];
    // Pointer steps keep the column offsets 64-bit.
    in += N;
    out += N;
  }
}

}  // namespace noiselet
