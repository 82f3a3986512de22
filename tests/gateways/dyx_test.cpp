// dyx through our own host: results (J = 0 and truncated arguments among
// them), the filter shapes it takes and the multi-level driver. Its
// rejections are in the table of every 1-D build (wavelet1d_rejections_test.cpp).
#include "gateways/wavelet_cases.h"

namespace waveletops {

namespace {

using namespace testing_support;
using ownhost::make_column;
using ownhost::make_row;
using ownhost::make_scalar;

struct ResultCase {
  const char* what;
  Vec x;
  double J, flag;
  Vec expected;
};

TEST(DyxGateway, Results) {
  const Vec x{1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<ResultCase> cases{
      {"J = 1", x, 1, 0, {3, 7, 11, 15, 1, 1, 1, 1}},
      {"J = 2", x, 2, 0, {10, 26, 4, 4, 1, 1, 1, 1}},
      {"J = 3", x, 3, 0, {36, 16, 4, 4, 1, 1, 1, 1}},
      {"J = 2.7 acts as 2", x, 2.7, 0, {10, 26, 4, 4, 1, 1, 1, 1}},
      {"flag 2.9 acts as 2", x, 2, 2.9, {10, 26, 4, 4, 1, 1, 1, 1}},
      {"J = -0.5 acts as 0: identity", x, -0.5, 0, x},
      {"J = 0: identity", x, 0, 1, x},
      {"n = 6, one level", {1, 2, 3, 4, 5, 6}, 1, 0, {3, 7, 11, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WaveletArgs a;
    a.data = make_column(c.x);
    a.J = make_scalar(c.J);
    a.flag = make_scalar(c.flag);
    EXPECT_EQ(expect_ok(call("dyx", a.list())), c.expected);
  }
}

TEST(DyxGateway, FilterShapesAndNoOutputRequested) {
  WaveletArgs a;
  a.h1 = make_column({1, -1});  // a row and a column of the same length
  auto r = call("dyx", a.list(), 0);
  EXPECT_EQ(expect_ok(r), (Vec{3, 7, 11, 15, 1, 1, 1, 1}));
  // A 1×1 filter pair and an 8×1×1 column (two dimensions to the host).
  WaveletArgs b;
  b.h0 = make_scalar(2);
  b.h1 = make_scalar(-1);
  const Vec x{10, 20, 30, 40, 50, 60, 70, 80};
  b.data = reshaped(make_column(x), {8, 1, 1});
  EXPECT_EQ(expect_ok(call("dyx", b.list())), reference_analysis(x, {2}, {-1}, 0));
}

// Each level of the driver against the one-level reference applied in turn.
TEST(DyxGateway, MatchesRepeatedOneLevelReference) {
  std::mt19937_64 rng(7);
  for (int n : {2, 8, 12, 64}) {
    for (int L : {1, 2, 3, 4, 7, 8, 20}) {
      for (int flag = 0; flag < 3; ++flag) {
        int maxJ = 0;
        while ((n >> maxJ) % 2 == 0) ++maxJ;
        for (int J = 1; J <= maxJ; ++J) {
          const Vec x = random_vector(n, rng), h0 = random_vector(L, rng), h1 = random_vector(L, rng);
          Vec expected = x;
          for (int level = 0, m = n; level < J; ++level, m /= 2) {
            const Vec part = reference_analysis(Vec(expected.begin(), expected.begin() + m), h0, h1, flag);
            std::copy(part.begin(), part.end(), expected.begin());
          }
          WaveletArgs a;
          a.data = make_column(x);
          a.h0 = make_row(h0);
          a.h1 = make_column(h1);
          a.J = make_scalar(J);
          a.flag = make_scalar(flag);
          ASSERT_EQ(expect_ok(call("dyx", a.list())), expected)
              << "n=" << n << " L=" << L << " flag=" << flag << " J=" << J;
        }
      }
    }
  }
}

}  // namespace

}  // namespace waveletops
