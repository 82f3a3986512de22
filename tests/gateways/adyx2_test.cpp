// adyx2 through our own host: the 2-D argument frame, the examples and the
// transpose of dyx2 on non-square images.
#include <cmath>

#include "gateways/wavelet_cases.h"
#include "support/filter_banks.h"

namespace waveletops {

namespace {

using namespace testing_support;
using ownhost::make_real;
using ownhost::make_row;
using ownhost::make_scalar;

TEST(Adyx2Gateway, RejectsInOrder) { expect_2d_rejections("adyx2", "w"); }

// The Haar cases can be followed by hand: a pair (a, d) becomes (a - d, a + d). Down the columns,
// 1, 3 gives -2, 4 and 2, 4 gives -2, 6; along the rows, -2, -2 gives 0, -4 and 4, 6 gives -2, 10.
TEST(Adyx2Gateway, Results) {
  struct Case {
    const char* what;
    int rows, cols;
    Vec w;  // row-major
    double J, flag;
    Vec expected;  // row-major
  };
  const std::vector<Case> cases{
      {"Haar, flag 0", 2, 2, {1, 2, 3, 4}, 1, 0, {0, -4, -2, 10}},
      {"Haar, flag 1", 2, 2, {1, 2, 3, 4}, 1, 1, {0, -4, -2, 10}},
      {"Haar, flag 2.5 acts as 2", 2, 2, {1, 2, 3, 4}, 1, 2.5, {0, -4, -2, 10}},
      {"J = 0: unchanged", 2, 4, {1, 2, 3, 4, 5, 6, 7, 8}, 0, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"J = 1.9 acts as 1", 2, 2, {1, 2, 3, 4}, 1.9, 0, {0, -4, -2, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WaveletArgs a;
    a.data = matrix(c.rows, c.cols, c.w);
    a.J = make_scalar(c.J);
    a.flag = make_scalar(c.flag);
    // The plug-in returns its result by columns, so the row-major literal is reordered before the
    // exact comparison.
    EXPECT_EQ(expect_ok(call("adyx2", a.list(), 0)), column_major(c.rows, c.cols, c.expected));
  }
}

// The input is the orthonormal Haar transform of 1, 2, 3, 4: half the total is 5, and half the
// differences are 1 across, 2 down and 0 diagonally. Since r is rounded, the comparison allows a
// small error.
TEST(Adyx2Gateway, UndoesOrthonormalHaar) {
  const double r = 1 / std::sqrt(2.0);
  for (int flag = 0; flag < 3; ++flag) {
    WaveletArgs a;
    a.data = matrix(2, 2, {5, 1, 2, 0});
    a.h0 = make_row({r, r});
    a.h1 = make_row({r, -r});
    a.flag = make_scalar(flag);
    EXPECT_LT(max_abs_difference(expect_ok(call("adyx2", a.list())), column_major(2, 2, {1, 2, 3, 4})),
              1e-14)
        << "flag " << flag;
  }
}

// sum(adyx2(w) .* x) = sum(w .* dyx2(x)) on non-square images for every J,
// filter length (up to longer than the last block) and flag.
TEST(Adyx2Gateway, IsTheTransposeOfDyx2) {
  std::mt19937_64 rng(41);
  for (const auto& [M, N] : {std::pair{8, 16}, std::pair{32, 8}, std::pair{8, 8}}) {
    for (int L = 1; L <= 9; ++L) {
      for (int flag = 0; flag < 3; ++flag) {
        // The side that halves fewer times limits J: for 8 x 16 that is 8, with three halvings.
        for (int J = 0; J <= std::min(dyadic_count(M), dyadic_count(N)); ++J) {
          const Image x = random_image(M, N, rng), w = random_image(M, N, rng);
          WaveletArgs a;
          a.data = make_real(M, N, x.v);
          a.h0 = make_row(random_vector(L, rng));
          a.h1 = make_row(random_vector(L, rng));
          a.J = make_scalar(J);
          a.flag = make_scalar(flag);
          const Vec Fx = expect_ok(call("dyx2", a.list()));
          // Only the data changes between the two calls; filters, J and flag must stay the same
          // for the identity to hold.
          a.data = make_real(M, N, w.v);
          const Vec y = expect_ok(call("adyx2", a.list()));
          // Both products carry rounding error, so the tolerance adds a share for each.
          ASSERT_NEAR(dot(y, x.v), dot(w.v, Fx), dot_tolerance(w.v, Fx) + dot_tolerance(y, x.v))
              << M << "x" << N << " L=" << L << " flag=" << flag << " J=" << J;
        }
      }
    }
  }
}

}  // namespace

}  // namespace waveletops
