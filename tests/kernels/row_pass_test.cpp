// The row passes of the 2-D transforms against gathering each row, running the
// literal 1-D level on it and scattering it back: bit for bit, on every
// instruction-set target this processor runs and on the fallback, for blocks
// inside a larger matrix, strips of every height the work buffers allow, and
// filters from no taps to longer than the rows. The row passes take their
// input columns in an order of their own, which the test lays out first.
#include <limits>

#include "kernels/wavelet1d/adjmod_inverse_level.h"
#include "kernels/wavelet1d/analysis_level.h"
#include "reference/analysis_level.h"
#include "kernels/wavelet1d/synthesis_level.h"
#include "reference/synthesis_level.h"
#include "kernels/wavelet2d/analysis_rows.h"
#include "kernels/wavelet2d/synthesis_rows.h"
#include "support/bit_identity.h"
#include "support/support.h"

namespace {

using namespace testing_support;

using LevelFn = void (*)(double*, const double*, int, const double*, const double*, int, int);
using RowsFn = void (*)(simd::Target, double*, std::int64_t, int, int, const double*,
                        const double*, int, int, double*, double*, std::int64_t);

// The m × n block at the top left of a matrix with stride rows, every row
// through level; elements outside the block stay as they are.
Vec rows_by_gathering(Vec matrix, std::int64_t stride, int m, int n, const Vec& h0, const Vec& h1,
                      int flag, LevelFn level) {
  Vec row(n), out(n);
  for (int r = 0; r < m; ++r) {
    for (int k = 0; k < n; ++k) row[k] = matrix[r + k * stride];
    level(out.data(), row.data(), n, h0.data(), h1.data(), static_cast<int>(h0.size()), flag);
    for (int k = 0; k < n; ++k) matrix[r + k * stride] = out[k];
  }
  return matrix;
}

using InputColumnFn = std::int64_t (*)(std::int64_t, std::int64_t, int);

struct Pass {
  const char* name;
  LevelFn reference;
  RowsFn rows;
  InputColumnFn input_column;
};

const Pass kPasses[] = {
    {"analysis", wavelet_one_level, wavelet_rows_for_target, wavelet_rows_input_column},
    {"synthesis", inv_wavelet_one_level, inv_wavelet_rows_for_target,
     inv_wavelet_rows_input_column},
};

// The matrix with the first n columns of the block moved to where the row
// pass wants them; the order must be a permutation of those columns.
Vec laid_out(const Pass& pass, const Vec& matrix, std::int64_t stride, int m, int n, int L) {
  Vec out = matrix;
  std::vector<bool> taken(n, false);
  for (int c = 0; c < n; ++c) {
    const std::int64_t to = pass.input_column(c, n, L);
    EXPECT_TRUE(to >= 0 && to < n && !taken[to]) << pass.name << " n=" << n << " L=" << L;
    if (to < 0 || to >= n) continue;
    taken[to] = true;
    for (int r = 0; r < m; ++r) out[r + to * stride] = matrix[r + c * stride];
  }
  return out;
}

// Runs one pass on every target with work buffers of the given capacity,
// prefilled with NaNs so that a read of anything not written first shows.
void expect_identical(const Pass& pass, const Vec& matrix, std::int64_t stride, int m, int n,
                      const Vec& h0, const Vec& h1, int flag, std::int64_t capacity) {
  const int L = static_cast<int>(h0.size());
  const Vec expected = rows_by_gathering(matrix, stride, m, n, h0, h1, flag, pass.reference);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Vec input = laid_out(pass, matrix, stride, m, n, L);
  for (simd::Target t : runnable_targets()) {
    Vec y = input;
    Vec work1(static_cast<std::size_t>(capacity), nan), work2(static_cast<std::size_t>(capacity), nan);
    pass.rows(t, y.data(), stride, m, n, h0.data(), h1.data(), L, flag, work1.data(), work2.data(),
              capacity);
    ASSERT_TRUE(same_bits(y, expected)) << pass.name << " " << simd::name(t) << " m=" << m
                                        << " n=" << n << " stride=" << stride << " L=" << L
                                        << " flag=" << flag << " capacity=" << capacity;
  }
}

// Small blocks: every even row length up to 24 with every filter length from
// 0 to past the row, where every output is a boundary one, a few heights
// around the strip chunks, and the smallest capacity (the row length) next to
// a generous one.
TEST(RowPass, SmallBlocksEveryFilterLength) {
  std::mt19937_64 rng(29);
  for (const Pass& pass : kPasses)
    for (int n = 2; n <= 24; n += 2)
      for (int m : {1, 3, 9, 40})
        for (int L = 0; L <= n + 5; ++L)
          for (int flag = 0; flag < 3; ++flag) {
            const std::int64_t stride = m + 3;
            const Vec matrix = order_sensitive_vector(static_cast<std::size_t>(stride) * (n + 2), rng);
            const Vec h0 = order_sensitive_vector(L, rng), h1 = order_sensitive_vector(L, rng);
            for (std::int64_t capacity : {std::int64_t{n}, std::int64_t{4096}})
              expect_identical(pass, matrix, stride, m, n, h0, h1, flag, capacity);
          }
}

// Larger blocks cross many strips and many chunks of rows, with remainders;
// the capacities range from the row length (strips of a row or two) to the
// longest side of an image.
TEST(RowPass, LargeBlocksAndStripHeights) {
  std::mt19937_64 rng(31);
  struct Case {
    int m, n, L;
  };
  const std::vector<Case> cases{{300, 64, 8},  {37, 256, 4},  {129, 130, 9}, {64, 512, 20},
                                {500, 6, 3},   {70, 200, 17}, {33, 34, 40},  {256, 256, 2},
                                {17, 1024, 1}, {90, 98, 16}};
  for (const Pass& pass : kPasses)
    for (const Case& c : cases)
      for (int flag = 0; flag < 3; ++flag) {
        const std::int64_t stride = c.m + 5;
        const Vec matrix = order_sensitive_vector(static_cast<std::size_t>(stride) * c.n, rng);
        const Vec h0 = order_sensitive_vector(c.L, rng), h1 = order_sensitive_vector(c.L, rng);
        for (std::int64_t capacity : {std::int64_t{c.n}, std::int64_t{c.n} + 37,
                                      std::int64_t{std::max(c.m, c.n)}, std::int64_t{1} << 16})
          expect_identical(pass, matrix, stride, c.m, c.n, h0, h1, flag, capacity);
      }
}

// Infinities and NaNs travel through the same sums in both forms.
TEST(RowPass, NonFiniteValues) {
  std::mt19937_64 rng(37);
  const double inf = std::numeric_limits<double>::infinity();
  const int m = 20, n = 48;
  Vec matrix = order_sensitive_vector(static_cast<std::size_t>(m) * n, rng);
  matrix[3] = inf;
  matrix[m * 20 + 7] = -inf;
  matrix[m * (n - 1) + 11] = std::numeric_limits<double>::quiet_NaN();
  for (const Pass& pass : kPasses)
    for (int L : {4, 8, 13})
      for (int flag = 0; flag < 3; ++flag)
        expect_identical(pass, matrix, m, m, n, order_sensitive_vector(L, rng),
                         order_sensitive_vector(L, rng), flag, n);
}

}  // namespace
