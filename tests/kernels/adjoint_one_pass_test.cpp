// The adjoint 2-D level in one sweep over the output columns against the
// level that transforms every row and then every column (itself held to the
// literal form by adjoint_level2d_test): bit for bit, on every target this
// processor runs, with the approximation's top rows in y (overwritten as the
// sweep goes) or the whole block in the source, for blocks inside a larger
// matrix, on one thread and shared among several, with filters from one tap
// to as long as the rows allow, odd ones and those past 16 taps included.
// Work memory starts as NaNs and y outside the level's inputs as markers, so
// that a read before a write shows.
#include "kernels/wavelet2d/adjoint_one_pass.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "kernels/parallel/crew.h"
#include "kernels/wavelet2d/adjoint_level2d.h"
#include "support/bit_identity.h"

namespace waveletops {

namespace {

using namespace testing_support;
using Vec = std::vector<double>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
  int m, n;
  std::int64_t stride;
  std::int64_t offset = 0;  // where the block starts in y and in the source
};

// ready: the approximation's first m_ready rows (all its columns) in y, or
// nothing in y (m_ready 0).
void expect_identical(const Case& c, int L, int flag, int m_ready, int threads,
                      std::mt19937_64& rng) {
  const Vec h0 = order_sensitive_vector(L, rng), h1 = order_sensitive_vector(L, rng);
  const auto size = static_cast<std::size_t>(c.offset + c.stride * c.n);
  const Vec source = order_sensitive_vector(size, rng);
  const int n_ready = m_ready > 0 ? c.n / 2 : 0;
  Vec start(size, kMarker);
  for (int col = 0; col < n_ready; ++col)
    for (int r = 0; r < m_ready; ++r)
      start[c.offset + r + col * c.stride] = order_sensitive_vector(1, rng)[0];
  const std::int64_t capacity = std::max(c.m, c.n);
  const std::int64_t sweep = adj_wavelet_level2D_sweep_doubles(threads, c.m, c.n, L);
  ASSERT_GT(sweep, 0) << c.m << "x" << c.n << " L=" << L;
  for (simd::Target t : runnable_targets()) {
    Vec expected = start, y = start;
    Vec work1(capacity, kNaN), work2(capacity, kNaN);
    adj_wavelet_level2D_for_target(t, expected.data() + c.offset, source.data() + c.offset,
                                   c.stride, c.m, c.n, m_ready, n_ready, h0.data(), h1.data(), L,
                                   flag, work1.data(), work2.data(), capacity);
    Vec extra(parallel::Crew::extra_doubles(threads, capacity), kNaN);
    Vec memory(sweep, kNaN);
    adj_wavelet_level2D_one_pass_for_target(t, y.data() + c.offset, source.data() + c.offset,
                                            c.stride, c.m, c.n, m_ready, n_ready, h0.data(),
                                            h1.data(), L, flag, memory.data(),
                                            {threads, extra.data()});
    ASSERT_TRUE(same_bits(y, expected))
        << c.m << "x" << c.n << " stride " << c.stride << " offset " << c.offset << " L=" << L
        << " flag=" << flag << " m_ready=" << m_ready << " threads=" << threads << " "
        << simd::name(t);
  }
}

// Filter lengths up to 24 and a few longer ones, up to the longest the rows
// leave interior outputs for, so that the edge outputs and the bands change
// with L; heights of 2 rows up, odd strides.
TEST(AdjointOnePass, MatchesRowsThenColumns) {
  std::mt19937_64 rng(89);
  const Case cases[] = {{2, 20, 2}, {6, 56, 9, 3}, {34, 96, 40}, {128, 72, 131}, {18, 256, 21}};
  for (const Case& c : cases)
    for (int L = 1; adj_wavelet_level2D_sweep_doubles(1, c.m, c.n, L) > 0; L += L < 24 ? 1 : 9)
      for (int flag = 0; flag < 3; ++flag)
        for (int m_ready : {c.m / 2, 0, c.m, 1}) expect_identical(c, L, flag, m_ready, 1, rng);
}

// Shared among threads in bands: no thread overwrites an approximation
// column another still reads, and each unit is one thread's.
TEST(AdjointOnePass, SharedAmongThreads) {
  std::mt19937_64 rng(97);
  const Case cases[] = {{16, 128, 16}, {40, 400, 43, 5}, {64, 1024, 64}, {10, 66, 10}};
  for (const Case& c : cases)
    for (int threads : {2, 3, 8})
      for (int L : {2, 7, 8, 12, 20})
        for (int flag = 0; flag < 3; ++flag)
          for (int m_ready : {c.m / 2, 0}) expect_identical(c, L, flag, m_ready, threads, rng);
}

// Columns of more than 512 rows take the pairs in groups, a chunk of rows at
// a time: chunks with a remainder, the rows in y ending inside a chunk, short
// groups at the ends of a share, and long filters, which take the pairs of
// a group one by one over all rows.
TEST(AdjointOnePass, GroupsOfPairsOverChunksOfRows) {
  std::mt19937_64 rng(103);
  const Case cases[] = {{514, 48, 517}, {1030, 40, 1030, 3}, {1200, 100, 1203}};
  for (const Case& c : cases)
    for (int L : {1, 2, 3, 4, 7, 8, 12, 16, 17, 20})
      for (int flag = 0; flag < 3; ++flag)
        for (int m_ready : {c.m / 2, 77}) {
          expect_identical(c, L, flag, m_ready, 1, rng);
          if (L % 4 == 0) expect_identical(c, L, flag, m_ready, 3, rng);
        }
}

// Blocks of 16 MiB and more store their columns around the caches, wherever
// each column starts in a cache line.
TEST(AdjointOnePass, BlocksLargeEnoughToStream) {
  std::mt19937_64 rng(101);
  for (const Case& c : {Case{2048, 1024, 2048}, Case{1030, 2048, 1033, 3}})
    expect_identical(c, 8, c.m % 3, c.m / 2, 1, rng);
  expect_identical({2048, 1024, 2048}, 5, 1, 0, 4, rng);
}

TEST(AdjointOnePass, DeclinesWhatItDoesNotTake) {
  EXPECT_EQ(adj_wavelet_level2D_sweep_doubles(1, 64, 1024, 0), 0);
  EXPECT_EQ(adj_wavelet_level2D_sweep_doubles(1, 63, 1024, 4), 0);
  EXPECT_EQ(adj_wavelet_level2D_sweep_doubles(1, 64, 1023, 4), 0);
  // Rows of 8 with 8 taps hold edge outputs only.
  EXPECT_EQ(adj_wavelet_level2D_sweep_doubles(1, 64, 8, 8), 0);
  EXPECT_GT(adj_wavelet_level2D_sweep_doubles(1, 64, 1024, 8), 0);
}

// The bound adyx2's help gives: at most (L + 9T + 7)·m doubles.
TEST(AdjointOnePass, WorkMemoryWithinTheHelpsBound) {
  for (std::int64_t m : {64, 2048})
    for (int L = 1; L <= 40; ++L)
      for (int threads : {1, 2, 8})
        for (std::int64_t n : {std::int64_t{L} + 8, std::int64_t{2} * L + 30, std::int64_t{4096}})
          EXPECT_LE(adj_wavelet_level2D_sweep_doubles(threads, m, n + n % 2, L),
                    (L + 9 * threads + 7) * m)
              << "m=" << m << " L=" << L << " threads=" << threads << " n=" << n;
}

}  // namespace

}  // namespace waveletops
