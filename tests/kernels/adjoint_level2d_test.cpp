// One level of the adjoint 2-D transform over whole columns against the
// straightforward form: copy the source in, gather each row, run the literal
// adjoint level on it and scatter it back, then the same for each column. Bit
// for bit, on every instruction-set target this processor runs and on the
// fallback, for blocks inside a larger matrix, parts of the block already in
// place or still in the source, strips of every height the work buffers
// allow, and filters from no taps to longer than the rows.
#include "kernels/wavelet2d/adjoint_level2d.h"

#include <limits>

#include "kernels/wavelet1d/adjoint_level.h"
#include "reference/adjoint_level.h"
#include "support/bit_identity.h"
#include "support/support.h"
#include "support/test_memory.h"

namespace {

using namespace testing_support;

struct Case {
  std::int64_t stride;
  int m, n;              // the block
  int m_ready, n_ready;  // the part of the block already in y
  std::int64_t offset = 0;  // where the block starts in y and in the source
};

// The level the straightforward way. Elements outside the block stay as they
// are in y.
Vec reference_level(Vec y, const Vec& source, const Case& c, const Vec& h0, const Vec& h1,
                    int flag) {
  const int L = static_cast<int>(h0.size());
  const auto at = [&](int r, int col) { return c.offset + r + col * c.stride; };
  for (int col = 0; col < c.n; ++col)
    for (int r = 0; r < c.m; ++r)
      if (r >= c.m_ready || col >= c.n_ready) y[at(r, col)] = source[at(r, col)];
  Vec in(std::max(c.m, c.n)), out(std::max(c.m, c.n));
  for (int r = 0; r < c.m; ++r) {
    for (int k = 0; k < c.n; ++k) in[k] = y[at(r, k)];
    adyx_level::adj_wavelet_one_level(out.data(), in.data(), c.n, h0.data(), h1.data(), L, flag,
                                      test_memory());
    for (int k = 0; k < c.n; ++k) y[at(r, k)] = out[k];
  }
  for (int col = 0; col < c.n; ++col) {
    double* column = y.data() + at(0, col);
    std::copy(column, column + c.m, in.begin());
    adyx_level::adj_wavelet_one_level(out.data(), in.data(), c.m, h0.data(), h1.data(), L, flag,
                                      test_memory());
    std::copy(out.begin(), out.begin() + c.m, column);
  }
  return y;
}

// Runs the level on every target with work buffers of the given capacity,
// prefilled with NaNs so that a read of anything not written first shows;
// the source is never written.
void expect_identical(const Case& c, const Vec& h0, const Vec& h1, int flag,
                      std::int64_t capacity, std::mt19937_64& rng) {
  const int L = static_cast<int>(h0.size());
  const auto size = static_cast<std::size_t>(c.stride * (c.n + 2) + c.offset);
  const Vec y0 = order_sensitive_vector(size, rng), source = order_sensitive_vector(size, rng);
  const Vec expected = reference_level(y0, source, c, h0, h1, flag);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (simd::Target t : runnable_targets()) {
    Vec y = y0;
    const Vec source_copy = source;
    Vec work1(static_cast<std::size_t>(capacity), nan), work2(static_cast<std::size_t>(capacity), nan);
    adj_wavelet_level2D_for_target(t, y.data() + c.offset, source_copy.data() + c.offset, c.stride,
                                   c.m, c.n, c.m_ready, c.n_ready, h0.data(), h1.data(), L, flag,
                                   work1.data(), work2.data(), capacity);
    ASSERT_TRUE(same_bits(y, expected))
        << simd::name(t) << " m=" << c.m << " n=" << c.n << " stride=" << c.stride
        << " ready=" << c.m_ready << "x" << c.n_ready << " offset=" << c.offset << " L=" << L
        << " flag=" << flag
        << " capacity=" << capacity;
    ASSERT_TRUE(same_bits(source_copy, source));
  }
}

// Small blocks: every even row length up to 40 with every filter length from
// 0 to past the row, where every output is an edge one, a few heights around
// the strip chunks, the smallest capacity next to a generous one, and the
// block wholly in the source, partly, or wholly in place.
TEST(AdjointLevel2D, SmallBlocksEveryFilterLength) {
  std::mt19937_64 rng(51);
  for (int n = 2; n <= 40; n += 2)
    for (int m : {1, 2, 9, 40})
      for (int L = 0; L <= n + 5; ++L)
        for (int flag = 0; flag < 3; ++flag) {
          const Vec h0 = order_sensitive_vector(L, rng), h1 = order_sensitive_vector(L, rng);
          const int ready = (L + n) % 3;  // none, half, or all of the block in place
          const Case c{m + 3, m, n, ready == 0 ? 0 : ready == 1 ? m / 2 : m,
                       ready == 0 ? 0 : ready == 1 ? n / 2 : n};
          for (std::int64_t capacity : {std::int64_t{std::max(m, n)}, std::int64_t{4096}})
            expect_identical(c, h0, h1, flag, capacity, rng);
        }
}

// Larger blocks cross many strips with remainders; the capacities range from
// the longer side (strips of a few rows) to far more. A strip reads the
// coefficients where they lie when each half of its columns lies wholly in y
// or wholly in the source, and copies them in otherwise. Lengths past 16 take
// the grouped taps.
TEST(AdjointLevel2D, LargeBlocksAndStripHeights) {
  std::mt19937_64 rng(53);
  struct Size {
    int m, n, L;
  };
  const std::vector<Size> sizes{{300, 64, 8},  {37, 256, 4},  {130, 130, 9}, {64, 512, 20},
                                {500, 6, 3},   {70, 200, 17}, {34, 34, 40},  {256, 256, 2},
                                {18, 1024, 1}, {90, 98, 16},  {46, 300, 33}, {20, 128, 64}};
  for (const Size& z : sizes)
    for (int flag = 0; flag < 3; ++flag) {
      const Vec h0 = order_sensitive_vector(z.L, rng), h1 = order_sensitive_vector(z.L, rng);
      for (std::int64_t capacity : {std::int64_t{std::max(z.m, z.n)},
                                    std::int64_t{std::max(z.m, z.n)} + 37, std::int64_t{1} << 16}) {
        expect_identical({z.m + 5, z.m, z.n, z.m / 2, z.n / 2}, h0, h1, flag, capacity, rng);
        expect_identical({z.m, z.m, z.n, 0, 0}, h0, h1, flag, capacity, rng);
        // Ready columns that end inside the detail half: those strips copy
        // their columns in instead of reading them where they lie.
        expect_identical({z.m + 5, z.m, z.n, z.m / 3, 3 * z.n / 4}, h0, h1, flag, capacity, rng);
      }
    }
}

// Blocks of 16 MiB and more store their row pass's whole cache lines around
// the caches when every column starts at the same place in a line: the rows
// before a column's first line boundary, the lines and the rows after the
// last one must all come out as the plain stores leave them, wherever the
// block starts in a line (the offsets).
TEST(AdjointLevel2D, BlocksLargeEnoughToStreamTheRowPass) {
  std::mt19937_64 rng(57);
  struct Size {
    int m, n, L, flag;
  };
  for (const Size& z : {Size{2048, 1024, 8, 0}, Size{1030, 2048, 2, 2}, Size{2056, 1024, 5, 1}})
    for (std::int64_t offset : {0, 5}) {
      const Vec h0 = order_sensitive_vector(z.L, rng), h1 = order_sensitive_vector(z.L, rng);
      const std::int64_t stride = (z.m + 7) / 8 * 8;
      expect_identical({stride, z.m, z.n, z.m / 2, z.n / 2, offset}, h0, h1, z.flag, z.m, rng);
    }
}

// Lengths the strip form does not take (odd rows or columns, one column) are
// gathered.
TEST(AdjointLevel2D, OddLengths) {
  std::mt19937_64 rng(55);
  for (const auto& [m, n] : {std::pair{5, 1}, std::pair{5, 3}, std::pair{4, 7}, std::pair{7, 8}})
    for (int L : {0, 2, 3, 8})
      for (int flag = 0; flag < 3; ++flag)
        expect_identical({m + 1, m, n, m / 2, n / 2}, order_sensitive_vector(L, rng),
                         order_sensitive_vector(L, rng), flag, std::max(m, n), rng);
}

// Infinities and NaNs travel through the same sums in both forms.
TEST(AdjointLevel2D, NonFiniteValues) {
  std::mt19937_64 rng(57);
  const double inf = std::numeric_limits<double>::infinity();
  const int m = 20, n = 48;
  const Case c{m, m, n, 0, 0};
  for (int L : {4, 8, 13, 20})
    for (int flag = 0; flag < 3; ++flag) {
      const Vec h0 = order_sensitive_vector(L, rng), h1 = order_sensitive_vector(L, rng);
      Vec y0(static_cast<std::size_t>(m) * (n + 2), 0.0);
      Vec source = order_sensitive_vector(y0.size(), rng);
      source[3] = inf;
      source[m * 30 + 7] = -inf;
      source[m * (n - 1) + 11] = std::numeric_limits<double>::quiet_NaN();
      const Vec expected = reference_level(y0, source, c, h0, h1, flag);
      for (simd::Target t : runnable_targets()) {
        Vec y = y0, work1(n), work2(n);
        adj_wavelet_level2D_for_target(t, y.data(), source.data(), m, m, n, 0, 0, h0.data(),
                                       h1.data(), L, flag, work1.data(), work2.data(), n);
        ASSERT_TRUE(same_bits(y, expected)) << simd::name(t) << " L=" << L << " flag=" << flag;
      }
    }
}

}  // namespace
