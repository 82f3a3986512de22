// The forward 2-D level in one sweep over the columns against the level that
// transforms every column and then every row (itself held to the literal
// form by the driver tests): bit for bit, on every target this processor
// runs, for blocks inside a larger matrix, on one thread and shared among
// several, with filters from one tap to as long as the sweep allows. The
// work memory is filled with NaNs, so that a read of anything not written
// first shows in the result.
#include "kernels/wavelet2d/analysis_one_pass.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "kernels/parallel/crew.h"
#include "kernels/wavelet2d/analysis_level2d.h"
#include "support/bit_identity.h"

namespace waveletops {

namespace {

using namespace testing_support;
using Vec = std::vector<double>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
  int m, n;
  std::int64_t stride;  // ≥ m: the block's columns lie in a taller matrix
};

// The sweep and the two-pass level on the same source, with `threads`
// threads; y starts as markers, so elements outside the block must keep them.
void expect_identical(const Case& c, int L, int flag, int threads, std::mt19937_64& rng) {
  const Vec h0 = order_sensitive_vector(L, rng), h1 = order_sensitive_vector(L, rng);
  const auto size = static_cast<std::size_t>(c.stride * c.n);
  const Vec source = order_sensitive_vector(size, rng);
  const std::int64_t capacity = std::max(c.m, c.n);
  const std::int64_t sweep = wavelet_level2D_sweep_doubles(threads, c.m, c.n, L);
  ASSERT_GT(sweep, 0) << c.m << "x" << c.n << " L=" << L;
  for (simd::Target t : runnable_targets()) {
    Vec expected(size, kMarker), y(size, kMarker);
    Vec work1(capacity, kNaN), work2(capacity, kNaN);
    Vec extra(parallel::Crew::extra_doubles(threads, capacity), kNaN);
    const parallel::Crew crew{threads, extra.data()};
    wavelet_level2D_for_target(t, expected.data(), source.data(), c.stride, c.m, c.n, h0.data(),
                               h1.data(), L, flag, work1.data(), work2.data(), capacity);
    Vec memory(sweep, kNaN);
    std::fill(work1.begin(), work1.end(), kNaN);
    std::fill(work2.begin(), work2.end(), kNaN);
    wavelet_level2D_one_pass_for_target(t, y.data(), source.data(), c.stride, c.m, c.n, h0.data(),
                                        h1.data(), L, flag, memory.data(), work1.data(),
                                        work2.data(), capacity, crew);
    ASSERT_TRUE(same_bits(y, expected)) << c.m << "x" << c.n << " stride " << c.stride
                                        << " L=" << L << " flag=" << flag << " threads="
                                        << threads << " " << simd::name(t);
  }
}

TEST(AnalysisOnePass, MatchesColumnsThenRows) {
  std::mt19937_64 rng(71);
  // Narrowest blocks the sweep takes, odd strides, rows not a multiple of a
  // vector, wide and tall blocks; every filter length up to the one whose
  // ring reaches a quarter of the row.
  const Case cases[] = {{2, 64, 2}, {6, 96, 9}, {34, 128, 40}, {128, 72, 128}, {18, 256, 21}};
  for (const Case& c : cases)
    for (int L = 1; 4 * (L + 2) <= c.n; ++L)
      for (int flag = 0; flag < 3; ++flag) expect_identical(c, L, flag, 1, rng);
}

// Shared among threads, each output pair still comes from one thread's sweep
// with the operations of one thread, whatever the shares.
TEST(AnalysisOnePass, SharedAmongThreads) {
  std::mt19937_64 rng(73);
  const Case cases[] = {{16, 64, 16}, {40, 200, 43}, {64, 512, 64}};
  for (const Case& c : cases)
    for (int threads : {2, 3, 8})
      for (int L : {2, 7, 8, 12})
        for (int flag = 0; flag < 3; ++flag) expect_identical(c, L, flag, threads, rng);
}

// Blocks too narrow for a ring beside the edges are left to the two-pass
// level.
TEST(AnalysisOnePass, DeclinesNarrowBlocksAndEmptyFilters) {
  EXPECT_EQ(wavelet_level2D_sweep_doubles(1, 64, 4 * 10 - 2, 8), 0);
  EXPECT_GT(wavelet_level2D_sweep_doubles(1, 64, 4 * 10, 8), 0);
  EXPECT_EQ(wavelet_level2D_sweep_doubles(1, 64, 1024, 0), 0);
}

}  // namespace

}  // namespace waveletops
