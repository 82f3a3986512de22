// The extension rules and one analysis level.
#include "kernels/wavelet1d/adjmod_inverse_level.h"
#include "kernels/wavelet1d/analysis_level.h"
#include "kernels/wavelet1d/extension.h"
#include "kernels/wavelet1d/synthesis_level.h"
#include "support/support.h"

namespace waveletops {

namespace {

using namespace testing_support;

// Row = flag, column = position. With n = 4, flag 0 wraps with period 4, so −5 gives 3; flag 1
// mirrors about the end samples without repeating them, so −1 gives 1 and 4 gives 2; flag 2
// repeats the end sample, so −1 gives 0 and 4 gives 3.
TEST(Extension, TableForFourSamples) {
  // Positions −5 … −1 and 4 … 8 for n = 4, as tabulated for each rule.
  const int left[3][5] = {{3, 0, 1, 2, 3}, {1, 2, 3, 2, 1}, {3, 3, 2, 1, 0}};
  const int right[3][5] = {{0, 1, 2, 3, 0}, {2, 1, 0, 1, 2}, {3, 2, 1, 0, 0}};
  for (int flag = 0; flag < 3; ++flag) {
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(wavelet::extension_index(-5 + k, 4, flag), left[flag][k]) << flag << " " << k;
      EXPECT_EQ(wavelet::extension_index(4 + k, 4, flag), right[flag][k]) << flag << " " << k;
    }
    // Positions already inside the signal map to themselves under every flag.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(wavelet::extension_index(p, 4, flag), p);
  }
}

// With n = 2 the mirrored pattern has period 2(n − 1) = 2, so every step outside swaps the two
// samples.
TEST(Extension, WholePointAlternatesForTwoSamples) {
  EXPECT_EQ(wavelet::extension_index(-1, 2, 1), 1);
  EXPECT_EQ(wavelet::extension_index(-2, 2, 1), 0);
  EXPECT_EQ(wavelet::extension_index(-3, 2, 1), 1);
  EXPECT_EQ(wavelet::extension_index(2, 2, 1), 0);
  EXPECT_EQ(wavelet::extension_index(3, 2, 1), 1);
}

// At ±60 even n = 9 is left by several whole periods, so an index folded back only once would fail
// here.
TEST(Extension, AgreesWithRepeatedReflectionFarOutside) {
  for (std::int64_t n = 2; n <= 9; ++n)
    for (int flag = 0; flag < 3; ++flag)
      for (std::int64_t p = -60; p <= 60; ++p)
        ASSERT_EQ(wavelet::extension_index(p, n, flag), reference_extension(p, n, flag))
            << "n=" << n << " flag=" << flag << " p=" << p;
}

// h0 and h1 must have equal length, since L is taken from h0 alone. expected holds the n/2 outputs
// of h0, then those of h1.
struct AnalysisExample {
  Vec x, h0, h1;
  int flag;
  Vec expected;
};

// Single-tap filters show which sample each output reads: 2k + L/2 − j for output k and tap j,
// with L/2 rounded down. For L = 4, tap 0 reads positions 2, 4, 6, 8; position 8 lies outside and
// yields 10, 70 or 80 for flags 0, 1 and 2.
TEST(WaveletOneLevel, Examples) {
  const Vec x8{10, 20, 30, 40, 50, 60, 70, 80};
  const std::vector<AnalysisExample> cases{
      {{1, 2, 3, 4}, {1, 1}, {1, -1}, 0, {3, 7, 1, 1}},
      {{1, 2, 3, 4}, {1, 1}, {1, -1}, 1, {3, 7, 1, 1}},
      {{1, 2, 3, 4}, {1, 1}, {1, -1}, 2, {3, 7, 1, 1}},
      {x8, {1, 0, 0, 0}, {0, 0, 0, 1}, 0, {30, 50, 70, 10, 80, 20, 40, 60}},
      {x8, {1, 0, 0, 0}, {0, 0, 0, 1}, 1, {30, 50, 70, 70, 20, 20, 40, 60}},
      {x8, {1, 0, 0, 0}, {0, 0, 0, 1}, 2, {30, 50, 70, 80, 10, 20, 40, 60}},
      {x8, {0, 0, 1}, {1, 0, 0}, 0, {80, 20, 40, 60, 20, 40, 60, 80}},
      {x8, {0, 0, 1}, {1, 0, 0}, 1, {20, 20, 40, 60, 20, 40, 60, 80}},
      {x8, {0, 0, 1}, {1, 0, 0}, 2, {10, 20, 40, 60, 20, 40, 60, 80}},
      {{1, 2, 3}, {}, {}, 0, {0, 0, -7}},  // L = 0: zeros; odd n keeps its last entry
  };
  for (const auto& c : cases) {
    // The −7 prefill makes an entry that was never written visible, as the L = 0 case expects for
    // its last one.
    Vec y(c.x.size(), -7.0);
    wavelet_one_level_for_target(simd::best(), y.data(), c.x.data(), static_cast<int>(c.x.size()),
                                 c.h0.data(), c.h1.data(), static_cast<int>(c.h0.size()), c.flag);
    EXPECT_EQ(y, c.expected) << "flag " << c.flag << " L " << c.h0.size();
  }
}

// Every size, filter length (odd ones and ones far longer than the signal)
// and flag, bit for bit against the closed form.
TEST(WaveletOneLevel, MatchesClosedForm) {
  std::mt19937_64 rng(1);
  for (int n = 2; n <= 21; ++n) {
    for (int L = 0; L <= 2 * n + 5; ++L) {
      for (int flag = 0; flag < 3; ++flag) {
        const Vec x = random_vector(n, rng), h0 = random_vector(L, rng), h1 = random_vector(L, rng);
        Vec y(n, 123.0);
        wavelet_one_level_for_target(simd::best(), y.data(), x.data(), n, h0.data(), h1.data(), L,
                                     flag);
        Vec expected = reference_analysis(x, h0, h1, flag);
        // The closed form's last entry is replaced by the prefill value, so the comparison also
        // fails if the level writes there.
        if (n % 2) expected[n - 1] = 123.0;  // odd n: the last entry is not touched
        ASSERT_EQ(y, expected) << "n=" << n << " L=" << L << " flag=" << flag;
      }
    }
  }
}

}  // namespace

}  // namespace waveletops
