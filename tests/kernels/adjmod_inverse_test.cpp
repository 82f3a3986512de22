// The transpose of the flag-1 synthesis level.
#include "kernels/wavelet1d/adjmod_inverse_level.h"
#include "kernels/wavelet1d/analysis_level.h"
#include "kernels/wavelet1d/synthesis_level.h"
#include "support/support.h"

namespace waveletops {

namespace {

using namespace testing_support;

Vec adjmod(const Vec& x, const Vec& h0, const Vec& h1) {
  Vec y(x.size(), -99.0);
  adjmod_inverse_wavelet_one_level(y.data(), x.data(), static_cast<int>(x.size()), h0.data(),
                                   h1.data(), static_cast<int>(h0.size()));
  return y;
}

Vec ramp(int n) {
  Vec v(n);
  for (int i = 0; i < n; ++i) v[i] = i + 1;
  return v;
}

struct Example {
  Vec x, h0, h1, expected;
};

TEST(AdjmodInverse, Examples) {
  const Vec h0{0, 1, 2, 4, 2, 1}, h1{0, 0, 1, -2, 1, 0};
  const std::vector<Example> cases{
      {ramp(10), h0, h1, {20, 44, 60, 80, 76, 1, 0, 0, 0, -11}},
      {ramp(8), h0, h1, {20, 44, 60, 60, 1, 0, 0, -9}},
      {ramp(4), h0, h1, {20, 32, 1, -5}},
      // Tap 0 reaches the tail row through the sample x[3]: 32 + 1·4.
      {ramp(4), {1, 1, 2, 4, 2, 1}, h1, {20, 36, 1, -5}},
      {ramp(10), {1, 1}, {1, -1}, {3, 7, 11, 15, 19, -1, -1, -1, -1, -1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(adjmod(c.x, c.h0, c.h1), c.expected) << "n=" << c.x.size() << " h0[0]=" << c.h0[0];
}

// <Sᵀx, a> = <x, S a> with S the flag-1 synthesis, for every even n (and the
// odd ones no caller passes) and every filter length, inside and outside the
// lengths the closed-form rows are written for, taps 0 included.
TEST(AdjmodInverse, IsTheTransposeOfTheFlag1Synthesis) {
  std::mt19937_64 rng(21);
  std::vector<int> sizes;
  for (int n = 1; n <= 40; ++n) sizes.push_back(n);
  for (int n : {64, 128, 256}) sizes.push_back(n);
  for (int n : sizes) {
    for (int L = 0; L <= n + 12; ++L) {
      const Vec a = random_vector(n, rng), x = random_vector(n, rng);
      const Vec h0 = random_vector(L, rng), h1 = random_vector(L, rng);
      Vec Sa(n);
      inv_wavelet_one_level_for_target(simd::best(), Sa.data(), a.data(), n, h0.data(), h1.data(),
                                       L, 1);
      const Vec y = adjmod(x, h0, h1);
      ASSERT_NEAR(dot(y, a), dot(x, Sa), dot_tolerance(x, Sa) + dot_tolerance(y, a))
          << "n=" << n << " L=" << L;
      if (n % 2) {
        ASSERT_EQ(y[n - 1], 0.0) << "the coefficient the synthesis never reads";
      }
    }
  }
}

// Short signals under filters many times their length.
TEST(AdjmodInverse, FiltersFarLongerThanTheSignal) {
  std::mt19937_64 rng(22);
  for (int n = 2; n <= 8; n += 2) {
    for (int L : {18, 22, 30, 31, 64, 101}) {
      const Vec a = random_vector(n, rng), x = random_vector(n, rng);
      const Vec h0 = random_vector(L, rng), h1 = random_vector(L, rng);
      Vec Sa(n);
      inv_wavelet_one_level_for_target(simd::best(), Sa.data(), a.data(), n, h0.data(), h1.data(),
                                       L, 1);
      ASSERT_NEAR(dot(adjmod(x, h0, h1), a), dot(x, Sa), 1e-11 * L) << "n=" << n << " L=" << L;
    }
  }
}

}  // namespace

}  // namespace waveletops
