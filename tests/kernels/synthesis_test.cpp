// One synthesis level: the coefficient folds, the closed form, and perfect
// reconstruction after one analysis level with real filter pairs.
#include "kernels/wavelet1d/adjmod_inverse_level.h"
#include "kernels/wavelet1d/analysis_level.h"
#include "reference/analysis_level.h"
#include "kernels/wavelet1d/synthesis_level.h"
#include "reference/synthesis_level.h"
#include "support/filter_banks.h"
#include "support/support.h"

namespace {

using namespace testing_support;

// Selector −1 calls inv_wavelet_one_level, any other value the _gen form.
Vec synthesize(const Vec& c, const Vec& h0, const Vec& h1, int flag, int selector = -1) {
  Vec y(c.size(), -7.0);
  const int n = static_cast<int>(c.size()), L = static_cast<int>(h0.size());
  if (selector < 0)
    inv_wavelet_one_level_for_target(simd::best(), y.data(), c.data(), n, h0.data(), h1.data(), L,
                                     flag);
  else
    inv_wavelet_one_level_gen_for_target(simd::best(), y.data(), c.data(), n, h0.data(), h1.data(),
                                         L, flag, selector);
  return y;
}

// a = (1, 2, 3, 4), d = (10, 20, 30, 40): one tap reads a coefficient just
// outside either end, under each fold.
TEST(InvWaveletOneLevel, FoldTable) {
  const Vec c{1, 2, 3, 4, 10, 20, 30, 40};
  const Vec zero3(3, 0.0), zero4(4, 0.0), tap3{0, 0, 1}, tap4{1, 0, 0, 0};
  struct Row {
    const char* what;
    Vec h0, h1;
    int index;
    double flag0, flag1, flag1_swapped, flag2;
  };
  const std::vector<Row> rows{
      {"A(-1)", tap3, zero3, 0, 4, 2, 1, 1},
      {"D(-1)", zero3, tap3, 0, 40, 10, 20, -10},
      {"A(4)", tap4, zero4, 7, 1, 4, 3, 4},
      {"D(4)", zero4, tap4, 7, 10, 30, 40, -40},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(synthesize(c, r.h0, r.h1, 0)[r.index], r.flag0);
    EXPECT_EQ(synthesize(c, r.h0, r.h1, 1)[r.index], r.flag1);
    EXPECT_EQ(synthesize(c, r.h0, r.h1, 1, 1)[r.index], r.flag1_swapped);
    EXPECT_EQ(synthesize(c, r.h0, r.h1, 2)[r.index], r.flag2);
    // Selector 1 changes only flag 1; other selectors change nothing.
    EXPECT_EQ(synthesize(c, r.h0, r.h1, 0, 1)[r.index], r.flag0);
    EXPECT_EQ(synthesize(c, r.h0, r.h1, 2, 1)[r.index], r.flag2);
    EXPECT_EQ(synthesize(c, r.h0, r.h1, 1, 0)[r.index], r.flag1);
    EXPECT_EQ(synthesize(c, r.h0, r.h1, 1, 2)[r.index], r.flag1);
  }
}

TEST(InvWaveletOneLevel, Examples) {
  const Vec c{1, 2, 3, 4, 10, 20, 30, 40};
  for (int flag = 0; flag < 3; ++flag) {
    SCOPED_TRACE(flag);
    // Odd outputs receive no tap of (1, 0, 0): only even positions are filled.
    EXPECT_EQ(synthesize(c, {1, 0, 0}, {0, 0, 0}, flag), (Vec{1, 0, 2, 0, 3, 0, 4, 0}));
    EXPECT_EQ(synthesize(c, {1, 0, 0}, {0, 0, 0}, flag, 1), (Vec{1, 0, 2, 0, 3, 0, 4, 0}));
    // The Haar synthesis undoes the Haar analysis of (1, 2, 3, 4).
    EXPECT_EQ(synthesize({3, 7, 1, 1}, {0.5, 0.5}, {-0.5, 0.5}, flag), (Vec{1, 2, 3, 4}));
    // No taps: every sample is written, as zero.
    EXPECT_EQ(synthesize(c, {}, {}, flag), Vec(8, 0.0));
  }
}

// Fewer than two samples carry no coefficient: the samples are cleared and
// no fold divides by a zero period.
TEST(InvWaveletOneLevel, NoCoefficientsGiveZeros) {
  for (int flag = 0; flag < 3; ++flag) {
    EXPECT_EQ(synthesize({5}, {1, 2, 3, 4}, {1, 2, 3, 4}, flag), Vec{0.0});
    EXPECT_EQ(synthesize({}, {1, 2}, {1, 2}, flag), Vec{});
  }
}

// Every size (odd ones included), filter length (odd ones and ones far longer
// than the signal), flag and selector, bit for bit against the closed form.
TEST(InvWaveletOneLevel, MatchesClosedForm) {
  std::mt19937_64 rng(3);
  for (int n = 2; n <= 21; ++n) {
    for (int L = 0; L <= 2 * n + 5; ++L) {
      for (int flag = 0; flag < 3; ++flag) {
        const Vec c = random_vector(n, rng), h0 = random_vector(L, rng), h1 = random_vector(L, rng);
        ASSERT_EQ(synthesize(c, h0, h1, flag), reference_synthesis(c, h0, h1, flag))
            << "n=" << n << " L=" << L << " flag=" << flag;
        ASSERT_EQ(synthesize(c, h0, h1, flag, 1), reference_synthesis(c, h0, h1, flag, flag == 1))
            << "selector 1: n=" << n << " L=" << L << " flag=" << flag;
      }
    }
  }
}

Vec analyse(const Vec& x, const Vec& h0, const Vec& h1, int flag) {
  Vec c(x.size());
  wavelet_one_level_for_target(simd::best(), c.data(), x.data(), static_cast<int>(x.size()),
                               h0.data(), h1.data(), static_cast<int>(h0.size()), flag);
  return c;
}

TEST(InvWaveletOneLevel, PerfectReconstruction) {
  std::mt19937_64 rng(11);
  for (const auto& bank : reconstructing_banks()) {
    for (int flag : bank.flags) {
      for (int n : {2, 4, 6, 16, 30}) {
        const Vec x = random_vector(n, rng);
        const Vec y = synthesize(analyse(x, bank.a0, bank.a1, flag), bank.s0, bank.s1, flag,
                                 bank.swapped_whole_point ? 1 : -1);
        EXPECT_LT(max_abs_difference(y, x), 1e-14)
            << bank.name << " flag=" << flag << " n=" << n;
      }
    }
  }
}

// The pair made for the swapped fold does not reconstruct with the usual one,
// nor does an orthonormal pair whose synthesis filters are not reversed: the
// reconstruction checks above can fail.
TEST(InvWaveletOneLevel, WrongFoldOrFiltersDoNotReconstruct) {
  std::mt19937_64 rng(12);
  const auto swapped = reconstructing_banks()[3];
  const Vec x = random_vector(16, rng);
  const Vec c = analyse(x, swapped.a0, swapped.a1, 1);
  EXPECT_GT(max_abs_difference(synthesize(c, swapped.s0, swapped.s1, 1, 0), x), 1e-3);
  EXPECT_GT(max_abs_difference(synthesize(c, swapped.s0, swapped.s1, 1), x), 1e-3);
  const Vec d4 = daubechies4_lowpass(), d4h = daubechies4_highpass();
  EXPECT_GT(max_abs_difference(synthesize(analyse(x, d4, d4h, 0), d4, d4h, 0), x), 1e-3);
}

}  // namespace
