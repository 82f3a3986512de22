// The fast adjoint drivers against the literal ones, bit for bit: the product
// builds of adyx and adyx2 through our own host (widest instruction set here)
// and their fast drivers called on every target this processor runs, against
// the builds over the literal levels (plug-in name + "_reference"; for adyx2 also
// gathering each row). Every J, every flag, filter lengths from none to past
// the coarsest level, odd ones included; for adyx2 non-square images.
#include "gateways/driver_identity.h"

namespace waveletops {

namespace {

using namespace testing_support;

// adyx on every power of two to 512, every J and every filter length from
// none to past the signal.
TEST(AdjointDriversFast, AdyxEverySizeJAndFilterLength) {
  std::mt19937_64 rng(61);
  expect_identical_every_length("adyx", {2, 4, 8, 16, 32, 64, 128, 256, 512}, rng);
}

// Small non-square images: every filter length from none to past the whole
// image, so that the coarser levels see filters far longer than their blocks.
TEST(AdjointDriversFast, Adyx2SmallImagesEveryFilterLength) {
  std::mt19937_64 rng(63);
  const std::vector<std::pair<int, int>> sizes{{2, 2}, {2, 8}, {8, 2}, {4, 12}, {12, 4},
                                               {16, 8}, {6, 10}, {24, 16}, {8, 32}};
  for (const auto& [M, N] : sizes)
    for (int J = 0; J <= std::min(dyadic_count(M), dyadic_count(N)); ++J)
      for (int L = 0; L <= std::max(M, N) + 3; ++L)
        for (int flag = 0; flag < 3; ++flag)
          expect_identical("adyx2", order_sensitive_image(M, N, rng), order_sensitive_vector(L, rng),
                           order_sensitive_vector(L, rng), J, flag);
}

// Larger non-square images cross many strips of rows with partial ones at the
// end; filter lengths cover the usual ones, odd ones, grouped taps and one
// longer than the coarsest blocks.
TEST(AdjointDriversFast, Adyx2LargerImages) {
  std::mt19937_64 rng(65);
  const std::vector<std::pair<int, int>> sizes{{64, 48}, {40, 256}, {320, 96}, {200, 136},
                                               {96, 384}};
  for (const auto& [M, N] : sizes)
    for (int L : {1, 2, 4, 7, 8, 12, 20, 45})
      for (int flag = 0; flag < 3; ++flag)
        for (int J : {1, std::min(dyadic_count(M), dyadic_count(N))})
          expect_identical("adyx2", order_sensitive_image(M, N, rng), order_sensitive_vector(L, rng),
                           order_sensitive_vector(L, rng), J, flag);
}

// Infinities and NaNs travel through the same sums in every build.
TEST(AdjointDriversFast, NonFiniteValues) {
  std::mt19937_64 rng(67);
  const Image w = non_finite_image(rng);
  const Image v = non_finite_signal(rng);
  for (int flag = 0; flag < 3; ++flag) {
    expect_identical("adyx2", w, order_sensitive_vector(8, rng), order_sensitive_vector(8, rng), 3,
                     flag);
    expect_identical("adyx", v, order_sensitive_vector(8, rng), order_sensitive_vector(8, rng), 5,
                     flag);
  }
}

}  // namespace

}  // namespace waveletops
