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
// Two forms: the literal stage loop (noiselet_columns), one sweep of
// the column per stage, and the fast form, which does the same butterflies in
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

#include <algorithm>
#include <array>
#include <cstdint>

#include "kernels/parallel/workers.h"
#include "kernels/simd/loop_hints.h"

namespace waveletops {

namespace {

using std::int64_t;

// Every pass runs over positions in groups of V lanes (V doubles: one vector
// register of the target), written as fixed-length inner loops that the
// compiler turns into whole registers, with no remainder to handle: every row
// holds a multiple of V values.
//
// At most kRowBits stages per row pass: 2^3 rows, 8 streams, within the
// associativity of the first two cache levels even when the rows lie a power
// of two apart (one more where the rows already sit in the first cache level,
// see most_stages_for_pass).
constexpr int kRowBits = 3;
// The tail: two-block columns of 2^kTailBits values, kept in registers.
constexpr int kTailBits = 4;
constexpr int kTailHalf = 1 << (kTailBits - 1);

// Stages F_1 … F_G of a column of 2^G values held in v.
template <int G>
TOOLBOX_INLINE_BODY void stages_in_registers(double* v) {
  constexpr int R = 1 << G;
  TOOLBOX_UNROLL
  for (int s = 1; s <= G; ++s) {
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

// Short columns: while one is transformed, the passes after its first ask
// for the lines of the next column's input and output, so that the next first
// row pass, which reads in 2^(g+1) streams too short for the processor to
// follow, finds them in cache. The requests are spread evenly over those
// passes, a row pass asking for its share line by line and a tail as it
// starts: asked for all at once (in one pass), they come faster than memory
// answers and stall the pass that asks. Longer columns stream well on
// their own, and their next column would no longer fit in cache beside them.
constexpr int64_t kLookaheadRows = 16384;

// The lines a column's later passes still ask for: the next column's input
// from in_ to in_end_ and its output from out_, one line of each for every
// passes × kCacheLineDoubles values the passes go through.
class Lookahead {
 public:
  Lookahead() = default;  // no next column
  Lookahead(const double* next_in, double* next_out, int64_t n, int passes)
      : in_(next_in),
        in_end_(next_in + n),
        out_(next_out),
        per_line_(passes * kCacheLineDoubles) {}

  // The passes went through `values` more values.
  TOOLBOX_INLINE_BODY void passed(int64_t values) {
    if (in_ == in_end_) return;
    credit_ += values;
    while (credit_ >= per_line_ && in_ < in_end_) {
      credit_ -= per_line_;
      TOOLBOX_PREFETCH_READ(in_);
      TOOLBOX_PREFETCH_WRITE(out_);
      in_ += kCacheLineDoubles;
      out_ += kCacheLineDoubles;
    }
  }

 private:
  const double* in_ = nullptr;
  const double* in_end_ = nullptr;
  double* out_ = nullptr;
  int64_t credit_ = 0;
  int64_t per_line_ = 1;
};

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

// With 32 vector registers (V = 8) a row pass can hold 2^(kRowBits + 1) rows,
// but 16 streams a power of two apart evict each other from the first cache
// level unless the whole two-block column already sits in it: 2^kFirstLevelBits
// values (32 KiB).
constexpr int kFirstLevelBits = 12;

template <int V>
constexpr int kMostRowStages = V == 8 ? kRowBits + 1 : kRowBits;

template <int V>
int most_stages_for_pass(int m) {
  return m <= kFirstLevelBits ? kMostRowStages<V> : kRowBits;
}

// Two-block columns of up to 2^kLeafBits<V> values are leaves: one row pass over
// rows of 2^kTailBits values, then the tail.
template <int V>
constexpr int kLeafBits = kTailBits + kMostRowStages<V>;

// Stages of the row pass over a two-block column of 2^m values, m > the leaf
// size: as many as fit while the block pairs left behind are larger than a
// leaf, then exactly enough to leave leaves of the largest size.
template <int V>
int stages_for_pair_pass(int m) {
  const int g = m - kLeafBits<V>;
  const int most = most_stages_for_pass<V>(m);
  return g < 1 ? 1 : g > most ? most : g;
}

// Passes over a two-block column of 2^m values, m ≥ kTailBits.
template <int V>
int passes_for_pair_problem(int m) {
  int passes = 0;
  for (; m > kLeafBits<V>; m -= stages_for_pair_pass<V>(m)) ++passes;
  return passes + (m > kTailBits ? 2 : 1);
}

// Stages F_1 … F_g of the first row pass over a column of 2^m values, which
// also runs F_m and is the one pass that reads the input: the g leaving the
// fewest passes after it, and among those the row count the target runs
// best. The first pass reads and writes in 2^(g+1) streams each way, which
// the processor follows the better the fewer they are (from memory 2^2 rows
// beat 2^3 clearly). Its 2^3 rows lie a
// multiple of 4 KiB apart, so their lines at a position share a set of the
// first-level cache, eight read and (whenever input and output start at the
// same place in a page, as large allocations do) eight written: beyond the
// first level the vector targets keep to 2^2 rows, even at the cost of a
// pass, since those set conflicts cost more than the pass, from memory and
// from the second level alike. Among equal
// pass counts AVX-512 runs 2 rows best and AVX2 4; with two lanes the passes
// are bound by their arithmetic instead, and the first pass takes the most
// rows.
template <int V>
constexpr std::array<int, kRowBits> first_pass_preference() {
  static_assert(kRowBits == 3, "one entry per row count");
  if constexpr (V == 2) return {3, 2, 1};
  if constexpr (V == 4) return {2, 3, 1};
  return {1, 2, 3};
}

template <int V>
int stages_for_first_pass(int m) {
  const int most = V > 2 && m > kFirstLevelBits ? kRowBits - 1 : kRowBits;
  int best = 0;
  int best_passes = 0;
  for (const int g : first_pass_preference<V>()) {
    if (g > most || m - g < kTailBits) continue;
    const int passes = passes_for_pair_problem<V>(m - g);
    if (best == 0 || passes < best_passes) {
      best = g;
      best_passes = passes;
    }
  }
  return best;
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

// Finishes the 2^g block pairs left by a row pass of g stages over a
// two-block column of 2^m values: each is a two-block column of 2^(m−g)
// values, handed to Self when it is larger than a leaf.
using PairProblemFn = void (*)(double*, double*, int, Lookahead&);

template <int V, PairProblemFn Self>
TOOLBOX_INLINE_BODY void finish_block_pairs(double* lo, double* hi, int m, int g, Lookahead& ahead) {
  const int64_t half = int64_t{1} << (m - 1);
  const int64_t pairs = int64_t{1} << g;
  const int64_t block = half >> g;
  switch (m - g - kTailBits) {
    case 0: tail_pass(lo, hi, half, ahead); return;
    case 1: leaves<V, 1>(lo, hi + half, pairs, ahead); return;
    case 2: leaves<V, 2>(lo, hi + half, pairs, ahead); return;
    case 3: leaves<V, 3>(lo, hi + half, pairs, ahead); return;
    case 4:
      if constexpr (kMostRowStages<V> == 4) {
        leaves<V, 4>(lo, hi + half, pairs, ahead);
        return;
      }
      break;
    default: break;
  }
  for (int64_t x = 0; x < pairs; ++x) Self(lo + x * block, hi + (pairs - 1 - x) * block, m - g, ahead);
}

// Stages F_1 … F_{m−1} of a two-block column of 2^m values, m > kLeafBits<V>.
template <int V, PairProblemFn Self>
TOOLBOX_INLINE_BODY void pair_problem_body(double* lo, double* hi, int m, Lookahead& ahead) {
  const int g = stages_for_pair_pass<V>(m);
  any_row_pass<V>(g, lo, hi, int64_t{1} << (m - g), ahead);
  finish_block_pairs<V, Self>(lo, hi, m, g, ahead);
}

// Every column, n > 2^kTailBits.
template <int V, PairProblemFn PairProblem>
TOOLBOX_INLINE_BODY void columns_body(double* out, const double* in, int n, int c) {
  int m = 0;
  while ((int64_t{1} << m) < n) ++m;
  const int g = stages_for_first_pass<V>(m);
  const int later_passes = passes_for_pair_problem<V>(m - g);
  for (int col = 0; col < c; ++col) {
    any_first_row_pass<V>(g, out, in, int64_t{1} << (m - g));
    Lookahead ahead;
    if (col + 1 < c && n <= kLookaheadRows) ahead = Lookahead(in + n, out + n, n, later_passes);
    finish_block_pairs<V, PairProblem>(out, out + n / 2, m, g, ahead);
    // Pointer steps keep the column offsets 64-bit.
    in += n;
    out += n;
  }
}

using ColumnsFn = void (*)(double*, const double*, int, int);

// ---- One long column shared among threads ---------------------------------
// The butterflies of columns_body for one column in phases, the threads
// joining between them: the first row pass by ranges of positions; then, as
// long as the block pairs left are too few to go round, a row pass over each
// of them by ranges of positions, which splits each into block pairs of its
// own; then every block pair finished whole by one thread. Within a phase no
// two threads touch the same value, and every value meets its partners in
// the same stage order, so the result is that of one thread bit for bit.

// The stages left on one block pair of 2^m values: finish_block_pairs after
// a pass of no stages, which leaves the pair itself.
template <int V, PairProblemFn Self>
TOOLBOX_INLINE_BODY void finish_pair(double* lo, double* hi, int m) {
  Lookahead none;
  finish_block_pairs<V, Self>(lo, hi, m, 0, none);
}

// A target's passes for the phases, and the stage counts its columns_body
// uses.
struct ColumnSteps {
  int (*first_stages)(int m);
  int (*pair_stages)(int m);
  int leaf_bits;
  void (*first_pass)(int g, double* out, const double* in, int64_t C, int64_t begin, int64_t end);
  void (*row_pass)(int g, double* lo, double* hi, int64_t C, int64_t begin, int64_t end);
  void (*finish_pair)(double* lo, double* hi, int m);
};

template <int V>
constexpr ColumnSteps column_steps(decltype(ColumnSteps::first_pass) first_pass,
                                   decltype(ColumnSteps::row_pass) row_pass,
                                   decltype(ColumnSteps::finish_pair) finish) {
  return {stages_for_first_pass<V>, stages_for_pair_pass<V>, kLeafBits<V>, first_pass, row_pass,
          finish};
}

// The fallback keeps to two lanes: the baseline's registers (SSE2, NEON) hold
// two doubles.
void pair_problem_fallback(double* lo, double* hi, int m, Lookahead& ahead) {
  pair_problem_body<2, pair_problem_fallback>(lo, hi, m, ahead);
}
void columns_fallback(double* out, const double* in, int n, int c) {
  columns_body<2, pair_problem_fallback>(out, in, n, c);
}
void first_pass_fallback(int g, double* out, const double* in, int64_t C, int64_t begin,
                         int64_t end) {
  any_first_row_pass<2>(g, out, in, C, begin, end);
}
void row_pass_fallback(int g, double* lo, double* hi, int64_t C, int64_t begin, int64_t end) {
  Lookahead none;
  any_row_pass<2>(g, lo, hi, C, none, begin, end);
}
void finish_pair_fallback(double* lo, double* hi, int m) {
  finish_pair<2, pair_problem_fallback>(lo, hi, m);
}

#if TOOLBOX_X86_DISPATCH
TOOLBOX_TARGET_AVX2 void pair_problem_avx2(double* lo, double* hi, int m, Lookahead& ahead) {
  pair_problem_body<4, pair_problem_avx2>(lo, hi, m, ahead);
}
TOOLBOX_TARGET_AVX2 void columns_avx2(double* out, const double* in, int n, int c) {
  columns_body<4, pair_problem_avx2>(out, in, n, c);
}
TOOLBOX_TARGET_AVX2 void first_pass_avx2(int g, double* out, const double* in, int64_t C,
                                         int64_t begin, int64_t end) {
  any_first_row_pass<4>(g, out, in, C, begin, end);
}
TOOLBOX_TARGET_AVX2 void row_pass_avx2(int g, double* lo, double* hi, int64_t C, int64_t begin,
                                       int64_t end) {
  Lookahead none;
  any_row_pass<4>(g, lo, hi, C, none, begin, end);
}
TOOLBOX_TARGET_AVX2 void finish_pair_avx2(double* lo, double* hi, int m) {
  finish_pair<4, pair_problem_avx2>(lo, hi, m);
}

TOOLBOX_TARGET_AVX512 void pair_problem_avx512(double* lo, double* hi, int m, Lookahead& ahead) {
  pair_problem_body<8, pair_problem_avx512>(lo, hi, m, ahead);
}
TOOLBOX_TARGET_AVX512 void columns_avx512(double* out, const double* in, int n, int c) {
  columns_body<8, pair_problem_avx512>(out, in, n, c);
}
TOOLBOX_TARGET_AVX512 void first_pass_avx512(int g, double* out, const double* in, int64_t C,
                                             int64_t begin, int64_t end) {
  any_first_row_pass<8>(g, out, in, C, begin, end);
}
TOOLBOX_TARGET_AVX512 void row_pass_avx512(int g, double* lo, double* hi, int64_t C,
                                           int64_t begin, int64_t end) {
  Lookahead none;
  any_row_pass<8>(g, lo, hi, C, none, begin, end);
}
TOOLBOX_TARGET_AVX512 void finish_pair_avx512(double* lo, double* hi, int m) {
  finish_pair<8, pair_problem_avx512>(lo, hi, m);
}
#endif

ColumnSteps column_steps_for(simd::Target target) {
#if TOOLBOX_X86_DISPATCH
  if (target == simd::Target::kAvx512)
    return column_steps<8>(first_pass_avx512, row_pass_avx512, finish_pair_avx512);
  if (target == simd::Target::kAvx2)
    return column_steps<4>(first_pass_avx2, row_pass_avx2, finish_pair_avx2);
#endif
  (void)target;
  return column_steps<2>(first_pass_fallback, row_pass_fallback, finish_pair_fallback);
}

// A block pair still to transform: halves at lo and hi, 2^m values in all.
struct BlockPair {
  double* lo;
  double* hi;
  int m;
};
// Room for the block pairs of one column's phases, on the stack.
constexpr int64_t kMostBlockPairs = 512;
// Tasks for each thread in a phase, so that a slow thread holds up the rest
// only by a small one.
constexpr int64_t kTasksPerThread = 4;

void shared_column(const ColumnSteps& s, double* out, const double* in, int n, int threads) {
  int m = 0;
  while ((int64_t{1} << m) < n) ++m;
  const int g = s.first_stages(m);
  const int64_t C = int64_t{1} << (m - g);
  parallel::for_each_range(threads, C / 2, kCacheLineDoubles,
                           [&](int64_t begin, int64_t end, int) {
                             s.first_pass(g, out, in, C, begin, end);
                           });
  BlockPair pairs[kMostBlockPairs];
  int64_t count = int64_t{1} << g;
  const int64_t block = (int64_t{n} / 2) >> g;
  for (int64_t x = 0; x < count; ++x)
    pairs[x] = {out + x * block, out + n / 2 + (count - 1 - x) * block, m - g};
  // Every block pair has the same size.
  while (count < 2 * threads && pairs[0].m > s.leaf_bits) {
    const int mp = pairs[0].m;
    const int gp = s.pair_stages(mp);
    if ((count << gp) > kMostBlockPairs) break;
    const int64_t Cp = int64_t{1} << (mp - gp);
    const int64_t lines = Cp / kCacheLineDoubles;
    const int64_t chunks = std::clamp<int64_t>(kTasksPerThread * threads / count, 1, lines);
    const int64_t chunk = (lines + chunks - 1) / chunks * kCacheLineDoubles;
    parallel::for_each_task(threads, count * chunks, [&](int64_t t, int) {
      const BlockPair& p = pairs[t / chunks];
      const int64_t begin = t % chunks * chunk;
      s.row_pass(gp, p.lo, p.hi, Cp, begin, std::min(Cp, begin + chunk));
    });
    // Each pair's block pairs in its place, the last pair's first.
    const int64_t sub = int64_t{1} << gp;
    const int64_t sub_block = (int64_t{1} << (mp - 1)) >> gp;
    for (int64_t i = count - 1; i >= 0; --i) {
      const BlockPair p = pairs[i];
      for (int64_t x = sub - 1; x >= 0; --x)
        pairs[i * sub + x] = {p.lo + x * sub_block, p.hi + (sub - 1 - x) * sub_block, mp - gp};
    }
    count *= sub;
  }
  parallel::for_each_task(threads, count, [&](int64_t t, int) {
    s.finish_pair(pairs[t].lo, pairs[t].hi, pairs[t].m);
  });
}

ColumnsFn columns_for(simd::Target target) {
#if TOOLBOX_X86_DISPATCH
  if (target == simd::Target::kAvx512) return columns_avx512;
  if (target == simd::Target::kAvx2) return columns_avx2;
#endif
  (void)target;
  return columns_fallback;
}

void run_columns(ColumnsFn columns, double* out, const double* in, int n, int c) {
  // Short columns have no room for a row pass before the tail.
  if (n <= (1 << kTailBits)) {
    noiselet_columns(out, in, n, c);
    return;
  }
  columns(out, in, n, c);
}

}  // namespace

void noiselet_columns(double* out, const double* in, int n, int c) {
  const auto un = static_cast<std::uint32_t>(n);
  const std::uint32_t mask = un - 1;
  const std::uint32_t half = un / 2;
  for (int col = 0; col < c; ++col) {
    for (std::uint32_t j = 0; j < half; ++j) {
      const std::uint32_t p = j ^ mask;
      const double lower = in[j];
      const double upper = in[p];
      out[j] = upper + lower;
      out[p] = lower - upper;
    }
    for (std::uint32_t b = mask >> 1; b != 0; b >>= 1) {
      for (std::uint32_t j = 0; j < half; ++j) {
        const std::uint32_t p = j ^ b ^ mask;
        const double t = out[j];
        const double u = out[p];
        out[j] = t - u;
        out[p] = t + u;
      }
    }
    // Pointer steps keep the column offsets 64-bit.
    in += n;
    out += n;
  }
}

void noiselet_columns_for_target(simd::Target target, double* out, const double* in, int n,
                                 int c) {
  if (!simd::supported(target)) target = simd::Target::kFallback;
  run_columns(columns_for(target), out, in, n, c);
}

void noiselet_column_shared_for_target(simd::Target target, double* out, const double* in, int n,
                                       const parallel::Workers& workers) {
  if (!simd::supported(target)) target = simd::Target::kFallback;
  if (workers.threads <= 1 || n < (1 << kSharedColumnBits)) {
    run_columns(columns_for(target), out, in, n, 1);
    return;
  }
  shared_column(column_steps_for(target), out, in, n, workers.threads);
}

}  // namespace waveletops
