// The row pass of the adjoint 2-D transform against gathering each row,
// running the literal adjoint level on it and scattering it back: bit for
// bit, on every instruction-set target this processor runs and on the
// fallback, for blocks inside a larger matrix, strips of every height the
// work buffers allow, and filters from no taps to longer than the rows.
#include <limits>

#include "kernels/adjoint_rows.h"
#include "kernels/adyx_level.h"
#include "support/bit_identity.h"
#include "support/support.h"

namespace {

using namespace testing_support;

// The m × n block at the top left of a matrix with stride rows, every row
// through the literal level; elements outside the block stay as they are.
Vec rows_by_gathering(Vec matrix, std::int64_t stride, int m, int n, const Vec& h0, const Vec& h1,
                      int flag) {
  Vec row(n), out(n);
  for (int r = 0; r < m; ++r) {
    for (int k = 0; k < n; ++k) row[k] = matrix[r + k * stride];
    adyx_level::adj_wavelet_one_level_reference(out.data(), row.data(), n, h0.data(), h1.data(),
                                                static_cast<int>(h0.size()), flag);
    for (int k = 0; k < n; ++k) matrix[r + k * stride] = out[k];
  }
  return matrix;
}

// Runs the pass on every target with work buffers of the given capacity,
// prefilled with NaNs so that a read of anything not written first shows.
void expect_identical(const Vec& matrix, std::int64_t stride, int m, int n, const Vec& h0,
                      const Vec& h1, int flag, std::int64_t capacity) {
  const int L = static_cast<int>(h0.size());
  const Vec expected = rows_by_gathering(matrix, stride, m, n, h0, h1, flag);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (simd::Target t : runnable_targets()) {
    Vec y = matrix;
    Vec work1(static_cast<std::size_t>(capacity), nan), work2(static_cast<std::size_t>(capacity), nan);
    adj_wavelet_rows_for_target(t, y.data(), stride, m, n, h0.data(), h1.data(), L, flag,
                                work1.data(), work2.data(), capacity);
    ASSERT_TRUE(same_bits(y, expected)) << simd::name(t) << " m=" << m << " n=" << n
                                        << " stride=" << stride << " L=" << L << " flag=" << flag
                                        << " capacity=" << capacity;
  }
}

// Small blocks: every even row length up to 40 with every filter length from
// 0 to past the row, where every output is an edge one, a few heights around
// the strip chunks, and the smallest capacity (the row length) next to a
// generous one.
TEST(AdjointRows, SmallBlocksEveryFilterLength) {
  std::mt19937_64 rng(51);
  for (int n = 2; n <= 40; n += 2)
    for (int m : {1, 3, 9, 40})
      for (int L = 0; L <= n + 5; ++L)
        for (int flag = 0; flag < 3; ++flag) {
          const std::int64_t stride = m + 3;
          const Vec matrix = order_sensitive_vector(static_cast<std::size_t>(stride) * (n + 2), rng);
          const Vec h0 = order_sensitive_vector(L, rng), h1 = order_sensitive_vector(L, rng);
          for (std::int64_t capacity : {std::int64_t{n}, std::int64_t{4096}})
            expect_identical(matrix, stride, m, n, h0, h1, flag, capacity);
        }
}

// Larger blocks cross many strips and many chunks of rows, with remainders;
// the capacities range from the row length (strips of a row or two) to the
// longest side of an image. Lengths past 16 take the grouped taps.
TEST(AdjointRows, LargeBlocksAndStripHeights) {
  std::mt19937_64 rng(53);
  struct Case {
    int m, n, L;
  };
  const std::vector<Case> cases{{300, 64, 8},  {37, 256, 4},  {129, 130, 9}, {64, 512, 20},
                                {500, 6, 3},   {70, 200, 17}, {33, 34, 40},  {256, 256, 2},
                                {17, 1024, 1}, {90, 98, 16},  {45, 300, 33}, {20, 128, 64}};
  for (const Case& c : cases)
    for (int flag = 0; flag < 3; ++flag) {
      const std::int64_t stride = c.m + 5;
      const Vec matrix = order_sensitive_vector(static_cast<std::size_t>(stride) * c.n, rng);
      const Vec h0 = order_sensitive_vector(c.L, rng), h1 = order_sensitive_vector(c.L, rng);
      for (std::int64_t capacity : {std::int64_t{c.n}, std::int64_t{c.n} + 37,
                                    std::int64_t{std::max(c.m, c.n)}, std::int64_t{1} << 16})
        expect_identical(matrix, stride, c.m, c.n, h0, h1, flag, capacity);
    }
}

// Lengths the strip form does not take (odd rows, one column) are gathered.
TEST(AdjointRows, OddRowLengths) {
  std::mt19937_64 rng(55);
  for (int n : {1, 3, 7})
    for (int L : {0, 2, 3, 8})
      for (int flag = 0; flag < 3; ++flag) {
        const int m = 5;
        const Vec matrix = order_sensitive_vector(static_cast<std::size_t>(m) * n, rng);
        expect_identical(matrix, m, m, n, order_sensitive_vector(L, rng),
                         order_sensitive_vector(L, rng), flag, n);
      }
}

// Infinities and NaNs travel through the same sums in both forms.
TEST(AdjointRows, NonFiniteValues) {
  std::mt19937_64 rng(57);
  const double inf = std::numeric_limits<double>::infinity();
  const int m = 20, n = 48;
  Vec matrix = order_sensitive_vector(static_cast<std::size_t>(m) * n, rng);
  matrix[3] = inf;
  matrix[m * 30 + 7] = -inf;
  matrix[m * (n - 1) + 11] = std::numeric_limits<double>::quiet_NaN();
  for (int L : {4, 8, 13, 20})
    for (int flag = 0; flag < 3; ++flag)
      expect_identical(matrix, m, m, n, order_sensitive_vector(L, rng),
                       order_sensitive_vector(L, rng), flag, n);
}

}  // namespace
