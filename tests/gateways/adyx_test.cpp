// adyx through our own host, in both builds: the default one (tap-list
// kernel) and the Linux i386 one (spread and fold-back for every flag). Both
// check the same arguments in the same order (the table of every 1-D build,
// wavelet1d_rejections_test.cpp) and export mexVersion.
#include <cmath>
#include <limits>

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

const char* const kBuilds[] = {kAdyxLinuxX86_64, kAdyxLinuxI386};

TEST(AdyxGateway, Results) {
  struct Case {
    const char* what;
    Vec w;
    double J, flag;
    Vec expected;
  };
  const Vec w4{1, 2, 3, 4};
  const std::vector<Case> cases{
      {"J = 1", w4, 1, 0, {-2, 4, -2, 6}},
      {"J = 2", w4, 2, 0, {-4, 2, -1, 7}},
      {"J = 2.9 acts as 2", w4, 2.9, 0, {-4, 2, -1, 7}},
      {"flag 2.5 acts as 2", w4, 2, 2.5, {-4, 2, -1, 7}},
      {"the forward result of 1 … 8 gives twice the signal", {3, 7, 11, 15, 1, 1, 1, 1}, 1, 1,
       {2, 4, 6, 8, 10, 12, 14, 16}},
      {"J = 0: unchanged", w4, 0, 2, w4},
  };
  for (const char* name : kBuilds) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(name) + ": " + c.what);
      WaveletArgs a;
      a.data = make_column(c.w);
      a.J = make_scalar(c.J);
      a.flag = make_scalar(c.flag);
      EXPECT_EQ(expect_ok(call(name, a.list(), 0)), c.expected);  // no output requested
    }
  }
}

// An infinite coefficient under the symmetric extensions. Near the ends the
// tap-list build adds every coefficient pair within a filter's reach with the
// sum of the taps that join it to the sample, 0 where none does, and 0·Inf is
// NaN: the summation of the tap-list adjoint itself, so the NaN also reaches
// the samples near the same end that the transpose gives a zero weight. The
// Linux i386 build spreads each coefficient through its own taps alone, as
// flag 0 does in both. Finite outputs agree.
TEST(AdyxGateway, InfiniteCoefficientUnderSymmetricExtensions) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    Vec w;
    double J, flag;
    Vec listed, spread;
  };
  const Vec d0{0, 0, inf, 0}, d1{0, 0, 0, inf};
  const std::vector<Case> cases{
      // The transpose's column for w(3) is (-1, 1, 0, 0), for w(4) (0, 0, -1, 1).
      {"d0, flag 0", d0, 1, 0, {-inf, inf, 0, 0}, {-inf, inf, 0, 0}},
      {"d0, flag 1", d0, 1, 1, {-inf, inf, nan, nan}, {-inf, inf, 0, 0}},
      {"d0, flag 2", d0, 1, 2, {-inf, inf, nan, nan}, {-inf, inf, 0, 0}},
      {"d1, flag 1", d1, 1, 1, {nan, nan, -inf, inf}, {0, 0, -inf, inf}},
      {"d1, flag 2", d1, 1, 2, {nan, nan, -inf, inf}, {0, 0, -inf, inf}},
      // Away from the ends of 16 samples only the dependent outputs see it.
      {"interior of 16, flag 1", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, inf, 0, 0, 0, 0}, 1, 1,
       {0, 0, 0, 0, 0, 0, -inf, inf, 0, 0, 0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0, -inf, inf, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WaveletArgs a;
    a.data = make_column(c.w);
    a.J = make_scalar(c.J);
    a.flag = make_scalar(c.flag);
    EXPECT_TRUE(same_bits(expect_ok(call(kAdyxLinuxX86_64, a.list())), c.listed));
    EXPECT_TRUE(same_bits(expect_ok(call(kAdyxLinuxI386, a.list())), c.spread));
  }
}

// sum(adyx(w) .* x) = sum(w .* dyx(x)) for every J, filter length (odd ones
// and ones longer than the signal) and flag; the two builds agree entry by
// entry to rounding.
TEST(AdyxGateway, IsTheTransposeOfDyx) {
  std::mt19937_64 rng(31);
  for (int n : {2, 8, 64}) {
    for (int L = 1; L <= 17; ++L) {
      for (int flag = 0; flag < 3; ++flag) {
        for (int J = 0; J <= dyadic_count(n); ++J) {
          const Vec x = random_vector(n, rng), w = random_vector(n, rng);
          WaveletArgs a;
          a.data = make_column(x);
          a.h0 = make_row(random_vector(L, rng));
          a.h1 = make_column(random_vector(L, rng));
          a.J = make_scalar(J);
          a.flag = make_scalar(flag);
          const Vec Fx = expect_ok(call("dyx", a.list()));
          a.data = make_column(w);
          const Vec listed = expect_ok(call(kAdyxLinuxX86_64, a.list()));
          const Vec spread = expect_ok(call(kAdyxLinuxI386, a.list()));
          ASSERT_NEAR(dot(listed, x), dot(w, Fx), dot_tolerance(w, Fx) + dot_tolerance(listed, x))
              << "n=" << n << " L=" << L << " flag=" << flag << " J=" << J;
          ASSERT_LT(max_abs_difference(listed, spread), 1e-12 * std::pow(L, J))
              << "n=" << n << " L=" << L << " flag=" << flag << " J=" << J;
        }
      }
    }
  }
}

// With the orthonormal Haar pair the transform is orthogonal: its transpose
// is its inverse under every flag.
TEST(AdyxGateway, UndoesOrthonormalHaar) {
  std::mt19937_64 rng(32);
  const double r = 1 / std::sqrt(2.0);
  for (int flag = 0; flag < 3; ++flag) {
    for (int J = 1; J <= 5; ++J) {
      const Vec x = random_vector(32, rng);
      WaveletArgs a;
      a.data = make_column(x);
      a.h0 = make_row({r, r});
      a.h1 = make_row({r, -r});
      a.J = make_scalar(J);
      a.flag = make_scalar(flag);
      a.data = make_column(expect_ok(call("dyx", a.list())));
      for (const char* name : kBuilds)
        EXPECT_LT(max_abs_difference(expect_ok(call(name, a.list())), x), 1e-14)
            << name << " flag=" << flag << " J=" << J;
    }
  }
}

TEST(AdyxGateway, ExportsMexVersion) {
  for (const char* name : kBuilds) {
    auto version = reinterpret_cast<const char* (*)()>(plugin(name).symbol("mexVersion"));
    ASSERT_NE(version, nullptr) << name;
    EXPECT_STREQ(version(), "MATLAB R14 native") << name;
  }
  if (!kLinuxI386Profile) {  // there every plug-in exports it
    EXPECT_EQ(plugin("adyx2").symbol("mexVersion"), nullptr);
  }
}

}  // namespace

}  // namespace waveletops
