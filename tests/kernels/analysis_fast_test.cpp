// The fast analysis level against the literal loop, bit for bit, on every
// instruction-set target this processor runs and on the fallback.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "kernels/simd/simd_dispatch.h"
#include "kernels/wavelet1d/adjmod_inverse_level.h"
#include "kernels/wavelet1d/analysis_level.h"
#include "reference/analysis_level.h"
#include "kernels/wavelet1d/synthesis_level.h"
#include "reference/synthesis_level.h"
#include "support/bit_identity.h"
#include "support/support.h"

namespace {

using namespace testing_support;

// Runs the literal loop and the fast form on every target (the plug-ins' among
// them), each into an output prefilled with a marker, and compares all bits,
// the untouched last entry of odd n included.
void expect_identical(const Vec& x, const Vec& h0, const Vec& h1, int flag) {
  const int n = static_cast<int>(x.size());
  const int L = static_cast<int>(h0.size());
  const Vec expected = marked_output(x.size(), [&](double* y) {
    wavelet_one_level(y, x.data(), n, h0.data(), h1.data(), L, flag);
  });
  ASSERT_TRUE(each_target_matches(expected, [&](simd::Target t, double* y) {
    wavelet_one_level_for_target(t, y, x.data(), n, h0.data(), h1.data(), L, flag);
  })) << " n=" << n << " L=" << L << " flag=" << flag;
}

// The plug-ins run best(): it must be a target this processor runs and no
// narrower than any other it runs. The targets tested here are recorded.
TEST(WaveletOneLevelFast, BestIsTheWidestRunnableTarget) {
  std::string names;
  for (simd::Target t : runnable_targets()) {
    names += std::string(simd::name(t)) + " ";
    EXPECT_LE(static_cast<int>(t), static_cast<int>(simd::best())) << simd::name(t);
  }
  RecordProperty("targets", names);
  EXPECT_TRUE(simd::supported(simd::best()));
}

// Every small size, odd ones too, and every filter length from 0 to well past
// the signal, where no window lies inside and every output is a boundary one.
TEST(WaveletOneLevelFast, EverySmallSizeAndFilterLength) {
  std::mt19937_64 rng(7);
  for (int n = 2; n <= 41; ++n)
    for (int L = 0; L <= 2 * n + 9; ++L)
      for (int flag = 0; flag < 3; ++flag)
        expect_identical(order_sensitive_vector(n, rng), order_sensitive_vector(L, rng),
                         order_sensitive_vector(L, rng), flag);
}

// Long signals cross many blocks of outputs; the filter lengths cover whole
// tap groups, partial ones and lengths beyond the signal.
TEST(WaveletOneLevelFast, LongSignals) {
  std::mt19937_64 rng(11);
  std::uniform_int_distribution<int> size(1000, 5000);
  std::vector<int> sizes{1024, 1025, 4096, 65536 + 3};
  for (int r = 0; r < 6; ++r) sizes.push_back(size(rng));
  for (int n : sizes) {
    std::uniform_int_distribution<int> length(1, 40);
    std::vector<int> lengths{1, 2, 7, 8, 9, 16, 17, 20, 64, 255, length(rng), length(rng)};
    if (n < 6000) {
      for (int L : {n - 1, n, n + 1, n + 8}) lengths.push_back(L);
    }
    for (int L : lengths)
      for (int flag = 0; flag < 3; ++flag)
        expect_identical(order_sensitive_vector(n, rng), order_sensitive_vector(L, rng),
                         order_sensitive_vector(L, rng), flag);
  }
}

// Infinities and NaNs travel through the same sums in both forms.
TEST(WaveletOneLevelFast, NonFiniteValues) {
  std::mt19937_64 rng(13);
  for (int n : {64, 1001}) {
    const Vec x = with_non_finite(order_sensitive_vector(n, rng), n / 2);
    for (int L : {4, 8, 13})
      for (int flag = 0; flag < 3; ++flag)
        expect_identical(x, order_sensitive_vector(L, rng), order_sensitive_vector(L, rng), flag);
  }
}

}  // namespace
