// idyx2 through our own host: the 2-D argument frame, the examples, the
// driver against columns-then-rows of the one-level reference, and dyx2
// followed by idyx2 with reconstructing filter pairs.
#include <cmath>

#include "gateways/wavelet_cases.h"
#include "support/filter_banks.h"

namespace waveletops {

namespace {

using namespace testing_support;
using ownhost::make_column;
using ownhost::make_real;
using ownhost::make_row;
using ownhost::make_scalar;

TEST(Idyx2Gateway, RejectsInOrder) { expect_2d_rejections("idyx2", "w"); }

TEST(Idyx2Gateway, Examples) {
  const double r = 1 / std::sqrt(2.0);
  const Vec h0{r, r}, h1{-r, r};
  const Image w2{2, 2, column_major(2, 2, {5, 1, 2, 0})};
  const Image w4{4, 4, column_major(4, 4, {34, 4, 1, 1, 16, 0, 1, 1, 4, 4, 0, 0, 4, 4, 0, 0})};
  const Vec x2 = column_major(2, 2, {1, 2, 3, 4});
  const Vec x4 = column_major(4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  for (int flag = 0; flag < 3; ++flag) {
    SCOPED_TRACE(flag);
    const Vec y2 = expect_ok(call("idyx2", image_args(w2, h0, h1, 1, flag).list()));
    const Vec y4 = expect_ok(call("idyx2", image_args(w4, h0, h1, 2, flag).list()));
    EXPECT_LT(max_abs_difference(y2, x2), 1e-14);
    EXPECT_LT(max_abs_difference(y4, x4), 1e-13);
    // J = 2.9 acts as 2, flag + 0.5 as flag; J = 0 returns w unchanged.
    EXPECT_EQ(expect_ok(call("idyx2", image_args(w4, h0, h1, 2.9, flag + 0.5).list())), y4);
    EXPECT_EQ(expect_ok(call("idyx2", image_args(w4, h0, h1, 0, flag).list())), w4.v);
  }
  // The first level run of J = 2 rebuilds the top-left 2 × 2 block of w4 as
  // (7, 11; 23, 27): one level on that block alone.
  const Image corner{2, 2, column_major(2, 2, {34, 4, 16, 0})};
  EXPECT_LT(max_abs_difference(expect_ok(call("idyx2", image_args(corner, h0, h1, 1, 0).list())),
                               column_major(2, 2, {7, 11, 23, 27})),
            1e-13);
}

TEST(Idyx2Gateway, FilterShapesAndNoOutputRequested) {
  const Image w{4, 4, column_major(4, 4, {14, 22, 2, 2, 46, 54, 2, 2, 8, 8, 0, 0, 8, 8, 0, 0})};
  WaveletArgs a = image_args(w, {}, {}, 1, 0);
  a.h0 = make_row({0.5, 0.5});
  a.h1 = make_column({-0.5, 0.5});  // a row and a column of the same length
  const Vec want = column_major(4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  EXPECT_EQ(expect_ok(call("idyx2", a.list(), 0)), want);
}

// Non-square images, every accepted J (J = 1 reads every column straight
// from w), odd and long filters, bit for bit against columns then rows of the
// active block with the one-level reference; w is never written.
TEST(Idyx2Gateway, MatchesColumnsThenRowsReference) {
  std::mt19937_64 rng(22);
  const std::vector<std::pair<int, int>> sizes{{8, 16}, {12, 8}, {4, 16}, {2, 2}, {8, 8}, {20, 6}};
  for (const auto& [M, N] : sizes) {
    for (int L : {1, 2, 3, 4, 5, 8}) {
      for (int flag = 0; flag < 3; ++flag) {
        for (int J = 1; J <= std::min(dyadic_count(M), dyadic_count(N)); ++J) {
          const Image w = random_image(M, N, rng);
          const Vec h0 = random_vector(L, rng), h1 = random_vector(L, rng);
          const WaveletArgs a = image_args(w, h0, h1, J, flag);
          ASSERT_EQ(expect_ok(call("idyx2", a.list())), reference_synthesis2D(w, h0, h1, J, flag).v)
              << M << "x" << N << " L=" << L << " flag=" << flag << " J=" << J;
          ASSERT_EQ(ownhost::values(a.data.get()), w.v) << "w was written";
        }
      }
    }
  }
}

Vec round_trip(const Image& x, const FilterBank& bank, const Vec& s0, const Vec& s1, int J,
               int flag) {
  const WaveletArgs forward = image_args(x, bank.a0, bank.a1, J, flag);
  const Image w{x.rows, x.cols, expect_ok(call("dyx2", forward.list()))};
  return expect_ok(call("idyx2", image_args(w, s0, s1, J, flag).list()));
}

// dyx2 followed by idyx2 returns the image for every accepted J with the
// reconstructing pairs under their flags (the orthonormal pair with its
// filters reversed), and the orthonormal pair does not reconstruct unreversed.
TEST(Idyx2Gateway, InvertsDyx2) {
  std::mt19937_64 rng(23);
  const std::vector<std::pair<int, int>> sizes{{8, 8}, {12, 8}, {8, 16}};
  for (const auto& bank : reconstructing_banks()) {
    if (bank.swapped_whole_point) continue;  // needs a fold no plug-in uses
    for (int flag : bank.flags) {
      for (const auto& [M, N] : sizes) {
        for (int J = 0; J <= std::min(dyadic_count(M), dyadic_count(N)); ++J) {
          const Image x = random_image(M, N, rng);
          EXPECT_LT(max_abs_difference(round_trip(x, bank, bank.s0, bank.s1, J, flag), x.v), 1e-13)
              << bank.name << " flag=" << flag << " " << M << "x" << N << " J=" << J;
        }
      }
    }
  }
  const auto orthonormal = reconstructing_banks()[0];
  for (const auto& [M, N, J] : {std::tuple{8, 8, 3}, std::tuple{12, 8, 2}}) {
    const Image x = random_image(M, N, rng);
    EXPECT_GT(max_abs_difference(round_trip(x, orthonormal, orthonormal.a0, orthonormal.a1, J, 0), x.v),
              1e-2)
        << M << "x" << N;
  }
}

}  // namespace

}  // namespace waveletops
