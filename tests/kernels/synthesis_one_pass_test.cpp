// The finest inverse 2-D level in one sweep over the output columns against
// the level that synthesises every column and then every row (itself held
// to the literal form by the driver tests): bit for bit, on every target
// this processor runs, with the approximation in y (overwritten as the
// sweep goes) or in w, for blocks inside a larger matrix, on one thread and
// shared among several, with filters from one tap to as long as the sweep
// allows (past 16 taps each output column alone, up to 16 two at a time). Work memory starts as NaNs, so that a read before a write shows.
#include "kernels/wavelet2d/synthesis_one_pass.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "kernels/parallel/crew.h"
#include "kernels/wavelet2d/synthesis_level2d.h"
#include "support/bit_identity.h"

namespace waveletops {

namespace {

using namespace testing_support;
using Vec = std::vector<double>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
  int m, n;
  std::int64_t stride;
};

void expect_identical(const Case& c, int L, int flag, bool approximation_in_y, int threads,
                      std::mt19937_64& rng) {
  const Vec h0 = order_sensitive_vector(L, rng), h1 = order_sensitive_vector(L, rng);
  const auto size = static_cast<std::size_t>(c.stride * c.n);
  const Vec w = order_sensitive_vector(size, rng);
  // y: the approximation in its block's top-left quarter, markers elsewhere.
  Vec start(size, kMarker);
  if (approximation_in_y)
    for (int col = 0; col < c.n / 2; ++col)
      for (int r = 0; r < c.m / 2; ++r) start[r + col * c.stride] = order_sensitive_vector(1, rng)[0];
  const std::int64_t capacity = std::max(c.m, c.n);
  const std::int64_t sweep = inv_wavelet_level2D_sweep_doubles(threads, c.m, c.n, L);
  ASSERT_GT(sweep, 0) << c.m << "x" << c.n << " L=" << L;
  for (simd::Target t : runnable_targets()) {
    Vec expected = start, y = start;
    Vec work1(capacity, kNaN), work2(capacity, kNaN);
    inv_wavelet_level2D_for_target(t, expected.data(), w.data(), c.stride, c.m, c.n,
                                   approximation_in_y, h0.data(), h1.data(), L, flag, work1.data(),
                                   work2.data(), capacity);
    Vec extra(parallel::Crew::extra_doubles(threads, capacity), kNaN);
    Vec memory(sweep, kNaN);
    std::fill(work1.begin(), work1.end(), kNaN);
    std::fill(work2.begin(), work2.end(), kNaN);
    inv_wavelet_level2D_one_pass_for_target(t, y.data(), w.data(), c.stride, c.m, c.n,
                                            approximation_in_y, h0.data(), h1.data(), L, flag,
                                            memory.data(), work1.data(), work2.data(), capacity,
                                            {threads, extra.data()});
    ASSERT_TRUE(same_bits(y, expected)) << c.m << "x" << c.n << " stride " << c.stride
                                        << " L=" << L << " flag=" << flag << " in y "
                                        << approximation_in_y << " threads=" << threads << " "
                                        << simd::name(t);
  }
}

// Heights past 512 rows take the pairs in groups over chunks of rows: 520
// and 1034 end in a short chunk, 1034 at an odd stride; the filter lengths
// change how many pairs a row has, so the last group comes short too.
TEST(SynthesisOnePass, MatchesColumnsThenRows) {
  std::mt19937_64 rng(79);
  const Case cases[] = {{2, 56, 2},     {6, 96, 9},    {34, 160, 40},   {128, 72, 128},
                        {18, 256, 21},  {520, 120, 520}, {1034, 64, 1037}};
  for (const Case& c : cases)
    for (int L = 1; 4 * (L / 2 + 3) <= c.n / 2; ++L)
      for (int flag = 0; flag < 3; ++flag)
        for (bool in_y : {true, false}) expect_identical(c, L, flag, in_y, 1, rng);
}

// Shared among threads in bands: no thread overwrites an approximation
// another still reads, and each output column is one thread's sweep.
TEST(SynthesisOnePass, SharedAmongThreads) {
  std::mt19937_64 rng(83);
  const Case cases[] = {{16, 128, 16}, {40, 400, 43}, {64, 1024, 64}, {600, 200, 601}};
  for (const Case& c : cases)
    for (int threads : {2, 3, 8})
      for (int L : {2, 7, 8, 12})
        for (int flag = 0; flag < 3; ++flag) expect_identical(c, L, flag, true, threads, rng);
}

TEST(SynthesisOnePass, DeclinesNarrowBlocksAndEmptyFilters) {
  EXPECT_EQ(inv_wavelet_level2D_sweep_doubles(1, 64, 2 * 4 * 7 - 2, 8), 0);
  EXPECT_GT(inv_wavelet_level2D_sweep_doubles(1, 64, 2 * 4 * 7, 8), 0);
  EXPECT_EQ(inv_wavelet_level2D_sweep_doubles(1, 64, 1024, 0), 0);
}

}  // namespace

}  // namespace waveletops
