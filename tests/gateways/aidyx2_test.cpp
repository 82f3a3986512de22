// aidyx2 through our own host: the 2-D argument frame, its results, and
// that it is the transpose of idyx2 on non-square images: against the
// explicit matrix of idyx2's straightforward driver, by the dot-product test,
// and with the reconstructing banks.
#include <cmath>

#include "gateways/driver_identity.h"
#include "gateways/wavelet_cases.h"
#include "support/bit_identity.h"
#include "support/filter_banks.h"

namespace waveletops {

namespace {

using namespace testing_support;

Vec run(const char* plugin, const Image& x, const Vec& h0, const Vec& h1, double J, double flag) {
  return expect_ok(call(plugin, image_args(x, h0, h1, J, flag).list()));
}

TEST(Aidyx2Gateway, RejectsInOrder) { expect_2d_rejections("aidyx2", "x"); }

TEST(Aidyx2Gateway, Results) {
  const Vec s{0.5, 0.5}, t{-0.5, 0.5};
  struct Case {
    const char* what;
    int rows, cols;
    Vec x;  // row-major
    double J, flag;
    Vec expected;  // row-major
  };
  // Haar: the columns' halved sums and differences, then the rows'.
  const std::vector<Case> cases{
      {"flag 0", 2, 2, {1, 2, 3, 4}, 1, 0, {2.5, 0.5, 1, 0}},
      {"flag 1", 2, 2, {1, 2, 3, 4}, 1, 1, {2.5, 0.5, 1, 0}},
      {"flag 2.5 acts as 2", 2, 2, {1, 2, 3, 4}, 1, 2.5, {2.5, 0.5, 1, 0}},
      {"2 x 4, J = 1", 2, 4, {1, 2, 3, 4, 5, 6, 7, 8}, 1, 0, {3.5, 5.5, 0.5, 0.5, 2, 2, 0, 0}},
      {"J = 0: unchanged", 2, 4, {1, 2, 3, 4, 5, 6, 7, 8}, 0, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Image x{c.rows, c.cols, column_major(c.rows, c.cols, c.x)};
    EXPECT_EQ(expect_ok(call("aidyx2", image_args(x, s, t, c.J, c.flag).list(), 0)),
              column_major(c.rows, c.cols, c.expected));
  }
}

// Column q of idyx2's matrix is idyx2 of unit image q (its straightforward
// driver); aidyx2(x)[q] is that column's product with x.
TEST(Aidyx2Gateway, IsTheTransposeOfIdyx2sMatrix) {
  std::mt19937_64 rng(291);
  const std::vector<std::pair<int, int>> sizes{{2, 2}, {4, 8}, {8, 4}, {12, 8}, {8, 16}};
  for (const auto& [M, N] : sizes)
    for (int L : {1, 2, 3, 6, 7, 10})
      for (int flag = 0; flag < 3; ++flag)
        for (int J = 1; J <= std::min(dyadic_count(M), dyadic_count(N)); ++J) {
          const Image x = random_image(M, N, rng);
          const Vec h0 = random_vector(L, rng), h1 = random_vector(L, rng);
          const Vec y = run("aidyx2", x, h0, h1, J, flag);
          ASSERT_TRUE(same_bits(run("aidyx2_reference", x, h0, h1, J, flag), y));
          Image unit{M, N, Vec(static_cast<std::size_t>(M) * N, 0.0)};
          for (std::size_t q = 0; q < unit.v.size(); ++q) {
            unit.v[q] = 1.0;
            const double expected = dot(run("idyx2_reference", unit, h0, h1, J, flag), x.v);
            unit.v[q] = 0.0;
            ASSERT_NEAR(y[q], expected, 1e-12 * (1 + std::abs(expected)))
                << M << "x" << N << " L=" << L << " flag=" << flag << " J=" << J << " q=" << q;
          }
        }
}

// <aidyx2(x), w> = <x, idyx2(w)> for filter lengths 1 … 20 on non-square
// images, sizes with odd factors, J up to every level.
TEST(Aidyx2Gateway, DotProductWithIdyx2) {
  std::mt19937_64 rng(293);
  const std::vector<std::pair<int, int>> sizes{{2, 6}, {16, 8}, {24, 40}, {64, 32}, {96, 128}};
  for (const auto& [M, N] : sizes)
    for (int L = 1; L <= 20; ++L)
      for (int flag = 0; flag < 3; ++flag) {
        const int most = std::min(dyadic_count(M), dyadic_count(N));
        for (int J : {1, most}) {
          const Image x = random_image(M, N, rng), w = random_image(M, N, rng);
          const Vec h0 = random_vector(L, rng), h1 = random_vector(L, rng);
          const Vec y = run("aidyx2", x, h0, h1, J, flag), Sw = run("idyx2", w, h0, h1, J, flag);
          ASSERT_NEAR(dot(y, w.v), dot(x.v, Sw), 4 * (dot_tolerance(x.v, Sw) + dot_tolerance(y, w.v)))
              << M << "x" << N << " L=" << L << " flag=" << flag << " J=" << J;
        }
      }
}

// Blocks of 16 MiB and more: bit for bit the rows gathered one at a time,
// with columns that start at one place in a cache line and at every place
// (1100 rows), partial strips of rows, odd filters, the closed-form edges of
// flag 1 (L = 6) and a filter longer than one group of taps (L = 20).
TEST(Aidyx2Gateway, LargeBlocksAsTheRowsGathered) {
  std::mt19937_64 rng(297);
  const std::vector<std::pair<int, int>> sizes{{1024, 2048}, {1100, 1908}};
  for (const auto& [M, N] : sizes)
    for (int L : {6, 7, 8, 20})
      for (int flag = 0; flag < 3; ++flag)
        expect_identical("aidyx2", order_sensitive_image(M, N, rng),
                         order_sensitive_vector(L, rng), order_sensitive_vector(L, rng), 2, flag);
  // Threads share the strips, whose first and last lines in each column
  // they may share with the neighbouring strip's thread.
  for (const auto& [M, N] : sizes) {
    const Image x = order_sensitive_image(M, N, rng);
    const Vec h0 = order_sensitive_vector(8, rng), h1 = order_sensitive_vector(8, rng);
    std::vector<Vec> y;
    for (int threads : {1, 3}) {
      y.emplace_back(x.v.size());
      adj_inv_wavelet_multi_level2D_for_target(simd::best(), y.back().data(), x.v.data(), M, N,
                                               h0.data(), h1.data(), 8, 2, 1, test_memory(),
                                               parallel::Workers{threads});
    }
    EXPECT_TRUE(same_bits(y[0], y[1])) << M << "x" << N;
  }
}

// With a bank that reconstructs, adyx2 with the analysis pair inverts
// aidyx2 with the synthesis pair.
TEST(Aidyx2Gateway, InvertedByAdyx2WithReconstructingBanks) {
  std::mt19937_64 rng(295);
  for (const auto& bank : reconstructing_banks()) {
    if (bank.swapped_whole_point) continue;
    for (int flag : bank.flags)
      for (int J : {1, 3}) {
        const Image x = random_image(32, 16, rng);
        const Image c{32, 16, run("aidyx2", x, bank.s0, bank.s1, J, flag)};
        EXPECT_LT(max_abs_difference(run("adyx2", c, bank.a0, bank.a1, J, flag), x.v), 1e-12)
            << bank.name << " flag=" << flag << " J=" << J;
      }
  }
}

}  // namespace

}  // namespace waveletops
