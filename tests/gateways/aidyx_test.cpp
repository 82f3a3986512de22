// aidyx through our own host: its results, and that it is the transpose of
// idyx: against the explicit matrix of idyx's straightforward driver at small
// sizes, by the dot-product test over sizes, filter lengths, J and flags, and
// with the reconstructing banks. Its rejections are in the table of every
// 1-D build (wavelet1d_rejections_test.cpp).
#include "gateways/wavelet_cases.h"
#include "support/bit_identity.h"
#include "support/filter_banks.h"
#include "support/profile_builds.h"

namespace waveletops {

namespace {

using namespace testing_support;
using ownhost::make_column;
using ownhost::make_row;
using ownhost::make_scalar;

WaveletArgs args(const Vec& x, const Vec& h0, const Vec& h1, double J, double flag) {
  WaveletArgs a;
  a.data = make_column(x);
  a.h0 = make_row(h0);
  a.h1 = make_row(h1);
  a.J = make_scalar(J);
  a.flag = make_scalar(flag);
  return a;
}

Vec run(const char* plugin, const Vec& x, const Vec& h0, const Vec& h1, double J, double flag) {
  return expect_ok(call(plugin, args(x, h0, h1, J, flag).list()));
}

TEST(AidyxGateway, Results) {
  const Vec s{0.5, 0.5}, t{-0.5, 0.5}, x{1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    const char* what;
    double J, flag;
    Vec expected;
  };
  const std::vector<Case> cases{
      // Haar: each level halves the sums and the differences of neighbour
      // pairs (d = (x[2r+1] − x[2r])/2), alike under every flag.
      {"J = 2, flag 1", 2, 1, {2.5, 6.5, 1, 1, 0.5, 0.5, 0.5, 0.5}},
      {"J = 2, flag 0", 2, 0, {2.5, 6.5, 1, 1, 0.5, 0.5, 0.5, 0.5}},
      {"J = 2.7 acts as 2, flag 2.9 as 2", 2.7, 2.9, {2.5, 6.5, 1, 1, 0.5, 0.5, 0.5, 0.5}},
      {"J = 1", 1, 0, {1.5, 3.5, 5.5, 7.5, 0.5, 0.5, 0.5, 0.5}},
      {"J = 0: unchanged", 0, 0, x},
      {"J = -0.5 acts as 0", -0.5, 2, x},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(expect_ok(call("aidyx", args(x, s, t, c.J, c.flag).list(), 0)), c.expected);
  }
}

// Column q of idyx's matrix is idyx of unit vector q (the build of idyx
// that takes every length aidyx takes, which the Linux i386 profile's does
// not); aidyx(x)[q] is that column's product with x.
TEST(AidyxGateway, IsTheTransposeOfIdyxsMatrix) {
  std::mt19937_64 rng(281);
  for (int n : {2, 4, 8, 12, 16, 24})
    for (int L : {1, 2, 3, 4, 6, 7, 10, 13, 20})
      for (int flag = 0; flag < 3; ++flag)
        for (int J = 1; J <= dyadic_count(n); ++J) {
          const Vec x = random_vector(n, rng), h0 = random_vector(L, rng), h1 = random_vector(L, rng);
          const Vec y = run("aidyx", x, h0, h1, J, flag);
          ASSERT_TRUE(same_bits(run("aidyx_reference", x, h0, h1, J, flag), y));
          Vec unit(n, 0.0);
          for (int q = 0; q < n; ++q) {
            unit[q] = 1.0;
            const Vec column = run(kIdyxLinuxX86_64, unit, h0, h1, J, flag);
            unit[q] = 0.0;
            const double expected = dot(column, x);
            ASSERT_NEAR(y[q], expected, 1e-12 * (1 + std::abs(expected)))
                << "n=" << n << " L=" << L << " flag=" << flag << " J=" << J << " q=" << q;
          }
        }
}

// <aidyx(x), c> = <x, idyx(c)> for every filter length 1 … 20, lengths with
// odd factors, and J up to every level.
TEST(AidyxGateway, DotProductWithIdyx) {
  std::mt19937_64 rng(283);
  for (int n : {2, 6, 16, 40, 96, 256, 1024})
    for (int L = 1; L <= 20; ++L)
      for (int flag = 0; flag < 3; ++flag)
        for (int J : {1, 2, dyadic_count(n)}) {
          if (J > dyadic_count(n)) continue;
          const Vec x = random_vector(n, rng), c = random_vector(n, rng);
          const Vec h0 = random_vector(L, rng), h1 = random_vector(L, rng);
          const Vec y = run("aidyx", x, h0, h1, J, flag), Sc = run(kIdyxLinuxX86_64, c, h0, h1, J, flag);
          ASSERT_NEAR(dot(y, c), dot(x, Sc), 4 * (dot_tolerance(x, Sc) + dot_tolerance(y, c)))
              << "n=" << n << " L=" << L << " flag=" << flag << " J=" << J;
        }
}

// With a bank that reconstructs, S = idyx(synthesis) inverts F = dyx
// (analysis), so Sᵀ inverts Fᵀ = adyx: adyx(aidyx(x)) = x, for powers of
// two, which adyx takes.
TEST(AidyxGateway, InvertedByAdyxWithReconstructingBanks) {
  std::mt19937_64 rng(285);
  for (const auto& bank : reconstructing_banks()) {
    if (bank.swapped_whole_point) continue;
    for (int flag : bank.flags)
      for (int n : {16, 64})
        for (int J = 1; J <= dyadic_count(n); ++J) {
          const Vec x = random_vector(n, rng);
          const Vec c = run("aidyx", x, bank.s0, bank.s1, J, flag);
          EXPECT_LT(max_abs_difference(run("adyx", c, bank.a0, bank.a1, J, flag), x), 1e-12)
              << bank.name << " flag=" << flag << " n=" << n << " J=" << J;
        }
  }
}

}  // namespace

}  // namespace waveletops
