// idyx through our own host, in both behaviours: the default build (two-
// argument length check, J read before the filters) and the Linux i386 build
// (powers of two only, filters checked before J is read).
#include <cmath>
#include <limits>

#include "gateways/wavelet_cases.h"
#include "support/filter_banks.h"

namespace {

using namespace testing_support;
using ownhost::make_class;
using ownhost::make_column;
using ownhost::make_real;
using ownhost::make_row;
using ownhost::make_scalar;

const char* const kDefault = "idyx";
const char* const kLinuxI386 = "idyx_linux_i386";
const char* const kJ1D = "Input J must be an integer between 0 and log2(n)";
const char* const kNotDyadic = "Image is not dyadic upto the specified scale---use smaller J.";
const char* const kFilters = "Filters must be the same length";
const char* const kFlag = "Symmetry flag must be 0, 1, or 2";
constexpr Routine kMex = Routine::mexErrMsgTxt;
constexpr Routine kMx = Routine::mxErrMsgTxt;

// What each build answers; a null message means the call succeeds.
struct ProfileCase {
  const char* what;
  void (*setup)(WaveletArgs&);
  const char* message;
  Routine routine;
  const char* i386_message;
  Routine i386_routine;
};

TEST(IdyxGateway, RejectsInOrderInBothBuilds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  static double s_nan;
  s_nan = nan;
  const char* const accepted = nullptr;  // by the default build
  const std::vector<ProfileCase> cases{
      {"row vector", [](WaveletArgs& a) { a.data = make_row({1, 2, 3, 4, 5, 6, 7, 8}); },
       "Input x must be a column vector", kMex, "Input x must be a column vector", kMex},
      {"no columns", [](WaveletArgs& a) { a.data = make_real(8, 0); },
       "Input x must be a column vector", kMex, "Input x must be a column vector", kMex},
      {"complex", [](WaveletArgs& a) { a.data = ownhost::make_complex(8, 1, {1}, {1}); },
       "Input x must be real", kMex, "Input x must be real", kMex},
      {"single data", [](WaveletArgs& a) { a.data = make_class(mxSINGLE_CLASS, 8, 1); },
       "Input x must be a full double array", kMex, "Input x must be a full double array", kMex},
      {"sparse data", [](WaveletArgs& a) { a.data = ownhost::make_sparse(8, 1, 2); },
       "Input x must be a full double array", kMex, "Input x must be a full double array", kMex},
      {"2^31 rows", [](WaveletArgs& a) { a.data = ownhost::make_real_mapped(std::size_t{1} << 31, 1); },
       "Input x must have fewer than 2^31 rows and columns", kMex,
       "Input x must have fewer than 2^31 rows and columns", kMex},
      {"length 1, negative J", [](WaveletArgs& a) { a.data = make_column({1}); a.J = make_scalar(-1); },
       "Vector length must be greater than 1.", kMex, "Vector length must be greater than 1.", kMex},
      {"n = 12, J = 1", [](WaveletArgs& a) { a.data = make_real(12, 1); },
       accepted, Routine::none, "Vector length must be power of 2.", kMex},
      {"n = 12, J = 3", [](WaveletArgs& a) { a.data = make_real(12, 1); a.J = make_scalar(3); },
       kNotDyadic, kMex, "Vector length must be power of 2.", kMex},
      {"n = 8, J = 4", [](WaveletArgs& a) { a.J = make_scalar(4); },
       kNotDyadic, kMex, kJ1D, kMx},
      {"J = -1", [](WaveletArgs& a) { a.J = make_scalar(-1); }, kJ1D, kMx, kJ1D, kMx},
      {"J NaN", [](WaveletArgs& a) { a.J = make_scalar(s_nan); }, kJ1D, kMx, kJ1D, kMx},
      {"J 1e10", [](WaveletArgs& a) { a.J = make_scalar(1e10); }, kJ1D, kMx, kJ1D, kMx},
      {"mismatched filters, J = -1",
       [](WaveletArgs& a) { a.h1 = make_row({1, 2, 3, 4}); a.J = make_scalar(-1); },
       kJ1D, kMx, kFilters, kMex},
      {"mismatched filters, J = 9",
       [](WaveletArgs& a) { a.h1 = make_row({1, 2, 3, 4}); a.J = make_scalar(9); },
       kNotDyadic, kMex, kFilters, kMex},
      {"mismatched filters", [](WaveletArgs& a) { a.h1 = make_row({1, 2, 3, 4}); },
       kFilters, kMex, kFilters, kMex},
      {"zero-dimension filter", [](WaveletArgs& a) { a.h0 = make_real(2, 0); },
       kFilters, kMex, kFilters, kMex},
      {"int8 filter", [](WaveletArgs& a) { a.h1 = make_class(mxINT8_CLASS, 1, 2); },
       "Filters must be full double arrays", kMex, "Filters must be full double arrays", kMex},
      {"flag 3", [](WaveletArgs& a) { a.flag = make_scalar(3); }, kFlag, kMex, kFlag, kMex},
      {"flag -1", [](WaveletArgs& a) { a.flag = make_scalar(-1); }, kFlag, kMex, kFlag, kMex},
      {"flag NaN", [](WaveletArgs& a) { a.flag = make_scalar(s_nan); }, kFlag, kMex, kFlag, kMex},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WaveletArgs a;
    c.setup(a);
    if (c.message)
      expect_error(call(kDefault, a.list()), c.message, c.routine);
    else
      expect_ok(call(kDefault, a.list()));
    expect_error(call(kLinuxI386, a.list()), c.i386_message, c.i386_routine);
  }
}

TEST(IdyxGateway, CountsComeFirst) {
  for (const char* name : {kDefault, kLinuxI386}) {
    SCOPED_TRACE(name);
    WaveletArgs a;
    auto four = a.list();
    four.pop_back();
    expect_error(call(name, four), "Exactly five inputs required");
    auto six = a.list();
    six.push_back(a.J.get());
    expect_error(call(name, six, 2), "Exactly five inputs required");
    expect_error(call(name, a.list(), 2), "Too many output arguments");
  }
}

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

}  // namespace
