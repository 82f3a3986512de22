// The fast 2-D drivers against the straightforward ones, bit for bit: the
// product builds of dyx2, idyx2 and aidyx2 through our own host (widest instruction
// set here) and their fast drivers called on every target this processor
// runs, against the builds that gather each row (plug-in name + "_reference"). Random
// non-square images from the smallest up to a few hundred on a side, every J,
// every flag, and filter lengths from none to past the active block.
#include "gateways/driver_identity.h"
#include "kernels/simd/cache_size.h"

namespace waveletops {

namespace {

using namespace testing_support;

const char* const kPlugins[] = {"dyx2", "idyx2", "aidyx2"};
// Small images: every filter length from none to past the whole image, so
// that the coarser levels see filters far longer than their blocks.
TEST(Drivers2DFast, SmallImagesEveryFilterLength) {
  std::mt19937_64 rng(41);
  const std::vector<std::pair<int, int>> sizes{{2, 2}, {2, 8}, {8, 2}, {4, 12}, {12, 4},
                                               {16, 8}, {6, 10}, {24, 16}};
  for (const char* plugin : kPlugins)
    for (const auto& [M, N] : sizes)
      for (int J = 0; J <= std::min(dyadic_count(M), dyadic_count(N)); ++J)
        for (int L = 0; L <= std::max(M, N) + 3; ++L)
          for (int flag = 0; flag < 3; ++flag)
            expect_identical(plugin, order_sensitive_image(M, N, rng),
                             order_sensitive_vector(L, rng), order_sensitive_vector(L, rng), J,
                             flag);
}

// Larger non-square images cross many strips of rows with partial ones at the
// end, at every J; filter lengths cover none, the usual ones, odd ones and one
// longer than the coarsest blocks.
TEST(Drivers2DFast, LargerImages) {
  std::mt19937_64 rng(43);
  struct Case {
    int M, N;
  };
  const std::vector<Case> cases{{64, 48}, {40, 256}, {320, 96}, {200, 136}};
  for (const char* plugin : kPlugins)
    for (const Case& c : cases)
      for (int L : {0, 1, 4, 7, 8, 20})
        for (int flag = 0; flag < 3; ++flag)
          for (int J = 0; J <= std::min(dyadic_count(c.M), dyadic_count(c.N)); ++J)
            expect_identical(plugin, order_sensitive_image(c.M, c.N, rng),
                             order_sensitive_vector(L, rng), order_sensitive_vector(L, rng), J,
                             flag);
}

// On one thread idyx2's levels whose block and coefficients outgrow the
// last-level cache sweep once over their output columns, storing around the
// caches: the smallest such image of 2048 rows (1040 columns on a 32 MiB
// cache), every flag, filters whose pairs go in either order and one too
// long for pairs, J = 1 and J = 2 (the finest level's approximation rebuilt
// in the result).
TEST(Drivers2DFast, Idyx2BeyondTheLastLevelCache) {
  const std::int64_t cache = simd::last_level_cache_bytes();
  const std::int64_t block = cache > 0 ? cache / 2 : std::int64_t{16} << 20;
  constexpr int M = 2048;
  const std::int64_t N = (block / (M * std::int64_t{sizeof(double)}) / 16 + 1) * 16;
  if (N > 8192) GTEST_SKIP() << "a last-level cache of " << cache << " bytes";
  std::mt19937_64 rng(53);
  const Image w = order_sensitive_image(M, static_cast<int>(N), rng);
  for (int L : {2, 8, 9, 18})
    for (int flag = 0; flag < 3; ++flag)
      for (int J : {1, 2})
        expect_identical("idyx2", w, order_sensitive_vector(L, rng), order_sensitive_vector(L, rng),
                         J, flag);
}

// Infinities and NaNs travel through the same sums in every build.
TEST(Drivers2DFast, NonFiniteValues) {
  std::mt19937_64 rng(47);
  const Image x = non_finite_image(rng);
  for (const char* plugin : kPlugins)
    for (int flag = 0; flag < 3; ++flag)
      expect_identical(plugin, x, order_sensitive_vector(8, rng), order_sensitive_vector(8, rng), 3,
                       flag);
}

}  // namespace

}  // namespace waveletops
