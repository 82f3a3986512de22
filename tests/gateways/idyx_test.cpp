// idyx through our own host, in both behaviours: the default build (two-
// argument length check, J read before the filters) and the Linux i386 build
// (powers of two only, filters checked before J is read): results, the
// driver and the round trip. Their rejections are in the table of every 1-D
// build (wavelet1d_rejections_test.cpp).

#include "gateways/wavelet_cases.h"
#include "support/filter_banks.h"
#include "support/profile_builds.h"

namespace waveletops {

namespace {

using namespace testing_support;
using ownhost::make_column;
using ownhost::make_row;
using ownhost::make_scalar;

const char* const kDefault = kIdyxLinuxX86_64;
const char* const kLinuxI386 = kIdyxLinuxI386;

struct ResultCase {
  const char* what;
  Vec x;
  double J, flag;
  Vec expected;
};

TEST(IdyxGateway, Results) {
  const Vec c2{10, 26, 4, 4, 1, 1, 1, 1}, c3{36, 16, 4, 4, 1, 1, 1, 1};
  const Vec x{1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<ResultCase> cases{
      {"J = 2, flag 0", c2, 2, 0, x},
      {"J = 2, flag 1", c2, 2, 1, x},
      {"J = 2, flag 2", c2, 2, 2, x},
      {"J = 3", c3, 3, 1, x},
      {"J = 1 rebuilds the finest level only", c3, 1, 0, {17.5, 18.5, 7.5, 8.5, 1.5, 2.5, 1.5, 2.5}},
      {"J = 2.7 acts as 2", c2, 2.7, 0, x},
      {"flag 2.9 acts as 2", c2, 2, 2.9, x},
      {"J = 0: unchanged", c3, 0, 0, c3},
      {"J = -0.5 acts as 0", c3, -0.5, 2, c3},
  };
  for (const char* name : {kDefault, kLinuxI386}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(name) + ": " + c.what);
      WaveletArgs a;
      a.data = make_column(c.x);
      a.h0 = make_row({0.5, 0.5});
      a.h1 = make_column({-0.5, 0.5});
      a.J = make_scalar(c.J);
      a.flag = make_scalar(c.flag);
      EXPECT_EQ(expect_ok(call(name, a.list(), 0)), c.expected);
    }
  }
}

// Each step of the driver against the one-level reference applied in turn,
// coarsest first; n = 24 reaches the default build only.
TEST(IdyxGateway, MatchesRepeatedOneLevelReference) {
  std::mt19937_64 rng(5);
  for (int n : {2, 8, 24, 64}) {
    for (int L : {1, 2, 3, 4, 7, 8, 20}) {
      for (int flag = 0; flag < 3; ++flag) {
        for (int J = 1; J <= dyadic_count(n); ++J) {
          const Vec x = random_vector(n, rng), h0 = random_vector(L, rng), h1 = random_vector(L, rng);
          Vec expected = x;
          for (int m = (n >> J) * 2; m <= n; m *= 2) {
            const Vec part = reference_synthesis(Vec(expected.begin(), expected.begin() + m), h0, h1, flag);
            std::copy(part.begin(), part.end(), expected.begin());
          }
          WaveletArgs a;
          a.data = make_column(x);
          a.h0 = make_row(h0);
          a.h1 = make_row(h1);
          a.J = make_scalar(J);
          a.flag = make_scalar(flag);
          for (const char* name : {kDefault, kLinuxI386}) {
            const bool powers_of_two_only = std::string(name) == kLinuxI386;
            if (powers_of_two_only && (n & (n - 1)) != 0) continue;
            ASSERT_EQ(expect_ok(call(name, a.list())), expected)
                << name << " n=" << n << " L=" << L << " flag=" << flag << " J=" << J;
          }
        }
      }
    }
  }
}

// dyx followed by idyx returns the signal for every J with the reconstructing
// pairs, under the flags each supports.
TEST(IdyxGateway, InvertsDyx) {
  std::mt19937_64 rng(6);
  for (const auto& bank : reconstructing_banks()) {
    if (bank.swapped_whole_point) continue;  // needs a fold no plug-in uses
    for (int flag : bank.flags) {
      for (int n : {16, 32, 24}) {
        for (int J = 0; J <= dyadic_count(n); ++J) {
          const Vec x = random_vector(n, rng);
          WaveletArgs f;
          f.data = make_column(x);
          f.h0 = make_row(bank.a0);
          f.h1 = make_row(bank.a1);
          f.J = make_scalar(J);
          f.flag = make_scalar(flag);
          WaveletArgs i;
          i.data = make_column(expect_ok(call("dyx", f.list())));
          i.h0 = make_row(bank.s0);
          i.h1 = make_row(bank.s1);
          i.J = make_scalar(J);
          i.flag = make_scalar(flag);
          for (const char* name : {kDefault, kLinuxI386}) {
            const bool powers_of_two_only = std::string(name) == kLinuxI386;
            if (powers_of_two_only && n == 24) continue;
            EXPECT_LT(max_abs_difference(expect_ok(call(name, i.list())), x), 1e-13)
                << name << ": " << bank.name << " flag=" << flag << " n=" << n << " J=" << J;
          }
        }
      }
    }
  }
}

// idyx's Linux i386 build exports mexVersion, as every Linux i386 build does;
// the others do not.
TEST(IdyxGateway, MexVersionOnLinuxI386Only) {
  auto version = reinterpret_cast<const char* (*)()>(plugin(kLinuxI386).symbol("mexVersion"));
  ASSERT_NE(version, nullptr);
  EXPECT_STREQ(version(), "MATLAB R14 native");
  EXPECT_EQ(plugin(kDefault).symbol("mexVersion"), nullptr);
}

}  // namespace

}  // namespace waveletops
