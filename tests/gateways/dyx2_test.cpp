// dyx2 through our own host: the 2-D argument frame, the examples of the
// coefficient layout, and the driver against columns-then-rows of the
// one-level reference.
#include <cmath>

#include "gateways/wavelet_cases.h"

namespace waveletops {

namespace {

using namespace testing_support;
using ownhost::make_column;
using ownhost::make_real;
using ownhost::make_row;
using ownhost::make_scalar;

// Runs one call and returns its result as a column-major vector. The image's values go into a new
// array, and J and flag stay doubles so that fractional values reach the plug-in.
Vec dyx2(const ArrayPtr& x, const Vec& h0, const Vec& h1, double J, double flag) {
  WaveletArgs a;
  a.data = make_real(mxGetM(x.get()), mxGetN(x.get()), ownhost::values(x.get()));
  a.h0 = make_row(h0);
  a.h1 = make_row(h1);
  a.J = make_scalar(J);
  a.flag = make_scalar(flag);
  return expect_ok(call("dyx2", a.list()));
}

TEST(Dyx2Gateway, RejectsInOrder) { expect_2d_rejections("dyx2", "x"); }

// Written row by row; matrix() and column_major() turn it into the host's column order.
const Vec k4x4{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// The filters run reversed over the samples, so {1, -1} on (1, 2) gives 2 - 1 = 1. At J = 1 the
// top-left entry is 1 + 2 + 5 + 6 = 14. J = 2 transforms only the block (14, 22; 46, 54), whose
// sum is 136, and leaves the other twelve entries alone.
TEST(Dyx2Gateway, ExactExamples) {
  const auto x = matrix(4, 4, k4x4);
  const Vec sum{1, 1}, diff{1, -1};
  struct Case {
    const char* what;
    Vec h0, h1;
    double J, flag;
    Vec rows;  // row-major
  };
  // With four taps, output k reads sample 2k + 2 - i for tap i, counting from 0. Along a side of
  // 4, h0 therefore reads samples 2 and 4, and h1 reads -1 and 1. Flag 0 wraps 4 to 0 and -1 to 3;
  // flag 1 mirrors about the end samples, giving 2 and 1; flag 2 repeats the end samples, giving 3
  // and 0.
  const std::vector<Case> cases{
      {"Haar J = 1", sum, diff, 1, 0, {14, 22, 2, 2, 46, 54, 2, 2, 8, 8, 0, 0, 8, 8, 0, 0}},
      {"Haar J = 1, flag 1", sum, diff, 1, 1, {14, 22, 2, 2, 46, 54, 2, 2, 8, 8, 0, 0, 8, 8, 0, 0}},
      {"Haar J = 2", sum, diff, 2, 2, {136, 16, 2, 2, 64, 0, 2, 2, 8, 8, 0, 0, 8, 8, 0, 0}},
      {"Haar J = 2.9 acts as 2, flag 2.5 as 2", sum, diff, 2.9, 2.5,
       {136, 16, 2, 2, 64, 0, 2, 2, 8, 8, 0, 0, 8, 8, 0, 0}},
      {"taps past both ends, flag 0", {1, 0, 0, 0}, {0, 0, 0, 1}, 1, 0,
       {11, 9, 12, 10, 3, 1, 4, 2, 15, 13, 16, 14, 7, 5, 8, 6}},
      {"taps past both ends, flag 1", {1, 0, 0, 0}, {0, 0, 0, 1}, 1, 1,
       {11, 11, 10, 10, 11, 11, 10, 10, 7, 7, 6, 6, 7, 7, 6, 6}},
      {"taps past both ends, flag 2", {1, 0, 0, 0}, {0, 0, 0, 1}, 1, 2,
       {11, 12, 9, 10, 15, 16, 13, 14, 3, 4, 1, 2, 7, 8, 5, 6}},
      {"J = 0: unchanged", sum, diff, 0, 0, k4x4},
      {"J = -0.5 acts as 0", sum, diff, -0.5, 1, k4x4},
      {"no taps: zeros", {}, {}, 1, 0, Vec(16, 0.0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Exact comparison works because every sum here is of small integers.
    EXPECT_EQ(dyx2(x, c.h0, c.h1, c.J, c.flag), column_major(4, 4, c.rows));
  }
}

TEST(Dyx2Gateway, NormalisedHaarExamples) {
  const double r = 1 / std::sqrt(2.0);
  const Vec got2 = dyx2(matrix(2, 2, {1, 2, 3, 4}), {r, r}, {r, -r}, 1, 1);
  const Vec want2 = column_major(2, 2, {5, 1, 2, 0});
  const Vec got4 = dyx2(matrix(4, 4, k4x4), {r, r}, {r, -r}, 2, 0);
  // Each level scales by r * r = 1/2, so 136 becomes 34 after two levels, while 8 from the first
  // becomes 4. Rounding in r calls for a tolerance.
  const Vec want4 = column_major(4, 4, {34, 4, 1, 1, 16, 0, 1, 1, 4, 4, 0, 0, 4, 4, 0, 0});
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(got2[i], want2[i], 1e-14) << i;
  for (std::size_t i = 0; i < 16; ++i) EXPECT_NEAR(got4[i], want4[i], 1e-13) << i;
}

TEST(Dyx2Gateway, FilterShapesAndNoOutputRequested) {
  WaveletArgs a;
  a.data = matrix(4, 4, k4x4);
  a.h0 = make_row({1, 1, 0, 0});     // 1 × 4
  a.h1 = make_column({1, -1, 0, 0});  // 4 × 1: the same length
  const Vec got = expect_ok(call("dyx2", a.list(), 0));
  const Vec want = reference_analysis2D({4, 4, column_major(4, 4, k4x4)}, {1, 1, 0, 0},
                                        {1, -1, 0, 0}, 1, 0).v;
  EXPECT_EQ(got, want);
}

// Non-square images, every accepted J, odd and long filters (L = 8 on the
// 2 × 2 block of the last level), bit for bit against columns then rows of
// the active block with the one-level reference.
TEST(Dyx2Gateway, MatchesColumnsThenRowsReference) {
  std::mt19937_64 rng(21);
  const std::vector<std::pair<int, int>> sizes{{8, 16}, {12, 8}, {16, 4}, {2, 2}, {8, 8}, {6, 20}};
  for (const auto& [M, N] : sizes) {
    for (int L : {1, 2, 3, 4, 5, 8}) {
      for (int flag = 0; flag < 3; ++flag) {
        // Both sides halve at each level, so the smaller count caps J: 12 × 8 stops at 2.
        for (int J = 1; J <= std::min(dyadic_count(M), dyadic_count(N)); ++J) {
          const Image x = random_image(M, N, rng);
          const Vec h0 = random_vector(L, rng), h1 = random_vector(L, rng);
          // Kept in a variable so the input array can be read again after the call.
          const WaveletArgs a = image_args(x, h0, h1, J, flag);
          ASSERT_EQ(expect_ok(call("dyx2", a.list())), reference_analysis2D(x, h0, h1, J, flag).v)
              << M << "x" << N << " L=" << L << " flag=" << flag << " J=" << J;
          ASSERT_EQ(ownhost::values(a.data.get()), x.v) << "the image was written";
        }
      }
    }
  }
}

}  // namespace

}  // namespace waveletops
