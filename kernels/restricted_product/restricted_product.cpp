// Products of a matrix restricted to a list of its columns with a vector.
//
//   plain        y[r] = s_{K−1}·a_{K−1}[r] + ( … + (s_0·a_0[r] + 0)),
//                a_k the column trunc(gamma[k] − 1) of A, s_k = x at that column;
//   transposed   y[i] = a_i[M−1]·x[M−1] + ( … + (a_i[0]·x[0] + 0)),
//                a_i the M elements of A from trunc((gamma[i] − 1)·M).
//
// The literal loops (restricted_product, restricted_transposed_product, in
// the reference library) make one pass over y per listed column and one dot
// product at a time; the fast form here adds the same terms in the same order
// to every output:
// - plain: kColumns listed columns per sweep over y, each y[r] taking their
//   terms in list order, vectorised across rows;
// - transposed: kColumns dot products at once, each its own chain of
//   additions from the first row down, so the chains overlap in time.
// Both run over blocks of kRowBlock rows, all columns per block, so that the
// share of y (plain) or x (transposed) stays in the first cache level while
// each element of A is read once. A plain output's running sum or a dot
// product's partial sum lives in y between blocks, exactly as rounded.
#include "restricted_product.h"

#include <algorithm>

#include "../simd/loop_hints.h"

using std::int64_t;

int64_t restricted_plain_column(double g, int64_t N) {
  const double d = g - 1.0;
  if (!(d > -1.0 && d < static_cast<double>(N))) return -1;
  const auto z = static_cast<int64_t>(d);  // truncation toward zero
  // A matrix without columns has none for an entry in (0, 1) either.
  return z < N ? z : -1;
}

int64_t restricted_transposed_offset(double g, int64_t M, int64_t N) {
  if (M == 0) return restricted_plain_column(g, N) >= 0 ? 0 : -1;
  const double p = (g - 1.0) * static_cast<double>(M);
  // 2^62 bounds every valid offset (M, N < 2^31) and keeps the conversion defined.
  if (!(p > -1.0 && p < 0x1p62)) return -1;
  const auto off = static_cast<int64_t>(p);
  return off <= M * N - M ? off : -1;
}

namespace {

// Listed columns per sweep (plain) and dot products at once (transposed); the
// rest of a list goes in sweeps of 4, 2 and 1.
constexpr int kColumns = 8;
static_assert(kColumns == 8, "sweeps of 8, 4, 2 and 1 columns");
// Rows per block: 32 KiB of y or of x.
constexpr int64_t kRowBlock = 4096;

// y[r] for r < rows gets s[g]·cols[g][r] for g = 0 … G − 1 in turn, starting
// from y[r], or from 0 for the first sweep of a block. Groups of V rows are
// written as fixed-length lane loops, which become vector registers.
template <int V, int G, bool kFirst>
TOOLBOX_INLINE_BODY void add_columns(double* TOOLBOX_RESTRICT y, const double* const* cols,
                                     const double* s, int64_t rows) {
  int64_t r = 0;
  TOOLBOX_GROUP_LOOP
  for (; r + V <= rows; r += V) {
    TOOLBOX_IVDEP
    for (int k = 0; k < V; ++k) {
      double sum = kFirst ? 0.0 : y[r + k];
      TOOLBOX_UNROLL
      for (int g = 0; g < G; ++g) sum = s[g] * cols[g][r + k] + sum;
      y[r + k] = sum;
    }
  }
  for (; r < rows; ++r) {
    double sum = kFirst ? 0.0 : y[r];
    TOOLBOX_UNROLL
    for (int g = 0; g < G; ++g) sum = s[g] * cols[g][r] + sum;
    y[r] = sum;
  }
}

template <int V, int G>
TOOLBOX_INLINE_BODY void add_columns(bool first, double* y, const double* const* cols,
                                     const double* s, int64_t rows) {
  if (first)
    add_columns<V, G, true>(y, cols, s, rows);
  else
    add_columns<V, G, false>(y, cols, s, rows);
}

// The plain product over rows [r0, r0 + rows) of every listed column.
template <int V>
TOOLBOX_INLINE_BODY void plain_block(double* y, const double* A, const double* x,
                                     const double* gamma, int64_t M, int64_t N, int64_t K,
                                     int64_t r0, int64_t rows) {
  if (K == 0) {
    std::fill(y + r0, y + r0 + rows, 0.0);
    return;
  }
  const double* cols[kColumns];
  double s[kColumns];
  for (int64_t i = 0; i < K;) {
    const int64_t left = K - i;
    const int G = left >= 8 ? 8 : left >= 4 ? 4 : left >= 2 ? 2 : 1;
    for (int g = 0; g < G; ++g) {
      const int64_t z = restricted_plain_column(gamma[i + g], N);
      s[g] = x[z];
      cols[g] = A + z * M + r0;
    }
    const bool first = i == 0;
    switch (G) {
      case 8: add_columns<V, 8>(first, y + r0, cols, s, rows); break;
      case 4: add_columns<V, 4>(first, y + r0, cols, s, rows); break;
      case 2: add_columns<V, 2>(first, y + r0, cols, s, rows); break;
      default: add_columns<V, 1>(first, y + r0, cols, s, rows); break;
    }
    i += G;
  }
}

template <int V>
TOOLBOX_INLINE_BODY void plain_body(double* y, const double* A, const double* x,
                                    const double* gamma, int M, int N, int K, int begin,
                                    int end) {
  for (int64_t r0 = begin; r0 < end; r0 += kRowBlock)
    plain_block<V>(y, A, x, gamma, M, N, K, r0, std::min<int64_t>(kRowBlock, end - r0));
}

// y[g] for g < G gets cols[g][r]·x[r] for r = 0 … rows − 1 in turn, starting
// from y[g], or from 0 in the first block: G independent chains.
template <int G, bool kFirst>
TOOLBOX_INLINE_BODY void dot_columns(double* TOOLBOX_RESTRICT y, const double* const* cols,
                                     const double* x, int64_t rows) {
  double sum[G];
  TOOLBOX_UNROLL
  for (int g = 0; g < G; ++g) sum[g] = kFirst ? 0.0 : y[g];
  for (int64_t r = 0; r < rows; ++r) {
    const double xr = x[r];
    TOOLBOX_UNROLL
    for (int g = 0; g < G; ++g) sum[g] = cols[g][r] * xr + sum[g];
  }
  TOOLBOX_UNROLL
  for (int g = 0; g < G; ++g) y[g] = sum[g];
}

template <int G>
TOOLBOX_INLINE_BODY void dot_columns(bool first, double* y, const double* const* cols,
                                     const double* x, int64_t rows) {
  if (first)
    dot_columns<G, true>(y, cols, x, rows);
  else
    dot_columns<G, false>(y, cols, x, rows);
}

// The transposed product's terms from rows [r0, r0 + rows), for every entry.
TOOLBOX_INLINE_BODY void transposed_block(double* y, const double* A, const double* x,
                                          const double* gamma, int64_t M, int64_t N, int64_t K,
                                          int64_t r0, int64_t rows) {
  const double* cols[kColumns];
  const bool first = r0 == 0;
  for (int64_t i = 0; i < K;) {
    const int64_t left = K - i;
    const int G = left >= 8 ? 8 : left >= 4 ? 4 : left >= 2 ? 2 : 1;
    for (int g = 0; g < G; ++g) cols[g] = A + restricted_transposed_offset(gamma[i + g], M, N) + r0;
    switch (G) {
      case 8: dot_columns<8>(first, y + i, cols, x + r0, rows); break;
      case 4: dot_columns<4>(first, y + i, cols, x + r0, rows); break;
      case 2: dot_columns<2>(first, y + i, cols, x + r0, rows); break;
      default: dot_columns<1>(first, y + i, cols, x + r0, rows); break;
    }
    i += G;
  }
}

TOOLBOX_INLINE_BODY void transposed_body(double* y, const double* A, const double* x,
                                         const double* gamma, int M, int N, int K) {
  // With no rows every dot product is the empty sum.
  if (M == 0) std::fill(y, y + K, 0.0);
  for (int64_t r0 = 0; r0 < M; r0 += kRowBlock)
    transposed_block(y, A, x, gamma, M, N, K, r0, std::min<int64_t>(kRowBlock, M - r0));
}

// The fallback keeps to two lanes: the baseline's registers (SSE2, NEON) hold
// two doubles.
TOOLBOX_PER_TARGET_LANES(plain, plain_body,
                         (double* y, const double* A, const double* x, const double* gamma, int M,
                          int N, int K, int begin, int end),
                         (y, A, x, gamma, M, N, K, begin, end))
TOOLBOX_PER_TARGET(transposed, transposed_body,
                   (double* y, const double* A, const double* x, const double* gamma, int M, int N,
                    int K),
                   (y, A, x, gamma, M, N, K))

}  // namespace

void restricted_product_for_target(simd::Target target, double* y, const double* A,
                                   const double* x, const double* gamma, int M, int N, int K) {
  plain_for(target)(y, A, x, gamma, M, N, K, 0, M);
}

void restricted_product_rows_for_target(simd::Target target, double* y, const double* A,
                                        const double* x, const double* gamma, int M, int N, int K,
                                        int begin, int end) {
  plain_for(target)(y, A, x, gamma, M, N, K, begin, end);
}

void restricted_transposed_product_for_target(simd::Target target, double* y, const double* A,
                                              const double* x, const double* gamma, int M, int N,
                                              int K) {
  transposed_for(target)(y, A, x, gamma, M, N, K);
}
