// The real noiselet transform of columns of n = 2^m doubles.
//
// Stage F_s pairs index j with p = j XOR F_s, where F_s has the top s of the m
// index bits set, so that j (the lower index) lies in the first half and p in
// the second. The first stage is F_m, which pairs j with n − 1 − j and reads
// the input u:
//   w[j] = u[p] + u[j],   w[p] = u[j] − u[p];
// stages F_1, F_2, …, F_{m−1} follow, in place in the output w:
//   t = w[j],   w[j] = t − w[p],   w[p] = t + w[p].
//
// The literal stage loop (noiselet_columns, in the reference library) sweeps
// the column once per stage; the fast form here does the same butterflies in
// another order: each value still meets the same partners in the same stage
// order, and only butterflies on disjoint values trade places, so both forms
// agree bit for bit. The fast form rests on two facts.
//
// Block pairs. Every stage F_s with s > g flips all of the top g + 1 bits at
// once. After F_m and F_1 … F_g, the column therefore splits into 2^g
// independent pairs of blocks: the block whose top g + 1 bits are x (x < 2^g,
// in the first half) and the block whose top bits are the complement of x,
// each n / 2^(g+1) long. On such a pair, F_{g+1} … F_{m−1} act exactly as the
// stages F_1 … F_{m−g−1} of a column of 2^(m−g) values whose first half is
// block x and whose second half is the complementary block. `pair_problem`
// transforms such a two-block column and recurses on its own block pairs, so
// every pass over a block pair runs in the cache level that holds it.
//
// Rows. Seen as 2^g rows of C values (the row is the top g bits of the
// index), stages F_1 … F_g pair equal positions of two rows. A row pass loads
// one position of every row, runs g stages in registers and stores them back,
// vectorised across positions. F_m pairs position i of row r with position
// C − 1 − i of row 2^g − 1 − r; the first row pass does it too, taking
// positions i and C − 1 − i together.
//
// The last kTailBits − 1 stages of a two-block column pair its blocks of
// kTailHalf values: block y of the first half with block y of the second half
// counted from the end. Each such pair is loaded, transformed in registers and
// stored.
#include "noiselet.h"

#include <cstdint>

#include "../parallel/workers.h"
#include "butterfly_passes.h"
#include "column_phases.h"
#include "recursion.h"
#include "stage_plan.h"

namespace {

using namespace noiselet;
using std::int64_t;

// A row pass over the positions begin … end − 1 of every row, for the
// thread phases, which ask for no lines ahead.
template <int V>
TOOLBOX_INLINE_BODY void row_pass_range_body(int g, double* lo, double* hi, int64_t C,
                                             int64_t begin, int64_t end) {
  Lookahead none;
  any_row_pass<V>(g, lo, hi, C, none, begin, end);
}

// Columns of at most 2^kTailBits values, which have no room for a row pass
// before the tail.
void any_short_columns(double* out, const double* in, int n, int c) {
  static_assert(kTailBits == 4, "one case per short length");
  switch (n) {
    case 2: short_columns<1>(out, in, c); return;
    case 4: short_columns<2>(out, in, c); return;
    case 8: short_columns<3>(out, in, c); return;
    default: short_columns<4>(out, in, c); return;
  }
}

TOOLBOX_PER_TARGET_LANES(pair_problem, pair_problem_body,
                         (double* lo, double* hi, int m, Lookahead& ahead, const PairProblem& self),
                         (lo, hi, m, ahead, self))
TOOLBOX_PER_TARGET_LANES(columns, columns_body,
                         (double* out, const double* in, int n, int c, const PairProblem& pair),
                         (out, in, n, c, pair))
TOOLBOX_PER_TARGET_LANES(first_pass, any_first_row_pass,
                         (int g, double* out, const double* in, int64_t C, int64_t begin,
                          int64_t end),
                         (g, out, in, C, begin, end))
TOOLBOX_PER_TARGET_LANES(row_pass_range, row_pass_range_body,
                         (int g, double* lo, double* hi, int64_t C, int64_t begin, int64_t end),
                         (g, lo, hi, C, begin, end))
TOOLBOX_PER_TARGET_LANES(finish_pair, finish_pair_body,
                         (double* lo, double* hi, int m, const PairProblem& pair),
                         (lo, hi, m, pair))

// The whole columns on one thread; target is supported.
void one_thread_columns(simd::Target target, double* out, const double* in, int n, int c) {
  if (n <= (1 << kTailBits)) {
    any_short_columns(out, in, n, c);
    return;
  }
  columns_for(target)(out, in, n, c, PairProblem{pair_problem_for(target)});
}

}  // namespace

void noiselet_columns_for_target(simd::Target target, double* out, const double* in, int n,
                                 int c) {
  if (!simd::supported(target)) target = simd::Target::kFallback;
  one_thread_columns(target, out, in, n, c);
}

void noiselet_column_shared_for_target(simd::Target target, double* out, const double* in, int n,
                                       const parallel::Workers& workers) {
  if (!simd::supported(target)) target = simd::Target::kFallback;
  if (workers.threads <= 1 || n < (1 << kSharedColumnBits)) {
    one_thread_columns(target, out, in, n, 1);
    return;
  }
  const ColumnSteps steps{simd::lanes(target), PairProblem{pair_problem_for(target)},
                          first_pass_for(target), row_pass_range_for(target),
                          finish_pair_for(target)};
  shared_column(steps, out, in, n, workers.threads);
}
