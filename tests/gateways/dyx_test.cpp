// dyx through our own host: the argument frame, the multi-level driver and
// the decisions on J = 0, non-double inputs and oversized dimensions.
#include <cmath>
#include <limits>

#include "gateways/wavelet_cases.h"

namespace {

using namespace testing_support;
using ownhost::make_class;
using ownhost::make_column;
using ownhost::make_real;
using ownhost::make_row;
using ownhost::make_scalar;

const char* const kJ1D = "Input J must be an integer between 0 and log2(n)";
const char* const kNotDyadic = "Image is not dyadic upto the specified scale---use smaller J.";

struct ErrorCase {
  const char* what;
  void (*setup)(WaveletArgs&);
  const char* message;
  Routine routine;
};

TEST(DyxGateway, RejectsInOrder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  static double s_nan;
  s_nan = nan;
  const std::vector<ErrorCase> cases{
      {"column shape", [](WaveletArgs& a) { a.data = make_row({1, 2, 3, 4, 5, 6, 7, 8}); }, "Input x must be a column vector", Routine::mexErrMsgTxt},
      {"no columns", [](WaveletArgs& a) { a.data = make_real(8, 0); }, "Input x must be a column vector", Routine::mexErrMsgTxt},
      {"complex before length", [](WaveletArgs& a) { a.data = ownhost::make_complex(1, 1, {1}, {1}); }, "Input x must be real", Routine::mexErrMsgTxt},
      {"single data", [](WaveletArgs& a) { a.data = make_class(mxSINGLE_CLASS, 8, 1); }, "Input x must be a full double array", Routine::mexErrMsgTxt},
      {"int32 data", [](WaveletArgs& a) { a.data = make_class(mxINT32_CLASS, 8, 1); }, "Input x must be a full double array", Routine::mexErrMsgTxt},
      {"logical data", [](WaveletArgs& a) { a.data = make_class(mxLOGICAL_CLASS, 8, 1); }, "Input x must be a full double array", Routine::mexErrMsgTxt},
      {"char data", [](WaveletArgs& a) { a.data = make_class(mxCHAR_CLASS, 8, 1); }, "Input x must be a full double array", Routine::mexErrMsgTxt},
      {"sparse data", [](WaveletArgs& a) { a.data = ownhost::make_sparse(8, 1, 2); }, "Input x must be a full double array", Routine::mexErrMsgTxt},
      {"cell data", [](WaveletArgs& a) { a.data = make_class(mxCELL_CLASS, 8, 1); }, "Input x must be a full double array", Routine::mexErrMsgTxt},
      {"length 1, negative J", [](WaveletArgs& a) { a.data = make_column({1}); a.J = make_scalar(-1); }, "Vector length must be greater than 1.", Routine::mexErrMsgTxt},
      {"n = 6, J = 2", [](WaveletArgs& a) { a.data = make_column({1, 2, 3, 4, 5, 6}); a.J = make_scalar(2); }, kNotDyadic, Routine::mexErrMsgTxt},
      {"n = 8, J = 4", [](WaveletArgs& a) { a.J = make_scalar(4); }, kNotDyadic, Routine::mexErrMsgTxt},
      {"J = -1", [](WaveletArgs& a) { a.J = make_scalar(-1); }, kJ1D, Routine::mexErrMsgTxt},
      {"J NaN", [](WaveletArgs& a) { a.J = make_scalar(s_nan); }, kJ1D, Routine::mexErrMsgTxt},
      {"J 1e10", [](WaveletArgs& a) { a.J = make_scalar(1e10); }, kJ1D, Routine::mexErrMsgTxt},
      {"J -Inf", [](WaveletArgs& a) { a.J = make_scalar(-INFINITY); }, kJ1D, Routine::mexErrMsgTxt},
      {"J empty", [](WaveletArgs& a) { a.J = make_real(0, 0); }, kJ1D, Routine::mexErrMsgTxt},
      {"J cell", [](WaveletArgs& a) { a.J = make_class(mxCELL_CLASS, 1, 1); }, kJ1D, Routine::mexErrMsgTxt},
      {"J before filters", [](WaveletArgs& a) { a.J = make_scalar(-1); a.h1 = make_row({1, 2, 3, 4}); }, kJ1D, Routine::mexErrMsgTxt},
      {"filter lengths", [](WaveletArgs& a) { a.h1 = make_row({1, 2, 3, 4}); }, "Filters must be the same length", Routine::mexErrMsgTxt},
      {"zero-dimension filter has length 0", [](WaveletArgs& a) { a.h0 = make_real(2, 0); }, "Filters must be the same length", Routine::mexErrMsgTxt},
      {"single filter", [](WaveletArgs& a) { a.h0 = make_class(mxSINGLE_CLASS, 1, 2); }, "Filters must be full double arrays", Routine::mexErrMsgTxt},
      {"flag 3", [](WaveletArgs& a) { a.flag = make_scalar(3); }, "Symmetry flag must be 0, 1, or 2", Routine::mexErrMsgTxt},
      {"flag -1", [](WaveletArgs& a) { a.flag = make_scalar(-1); }, "Symmetry flag must be 0, 1, or 2", Routine::mexErrMsgTxt},
      {"flag NaN", [](WaveletArgs& a) { a.flag = make_scalar(s_nan); }, "Symmetry flag must be 0, 1, or 2", Routine::mexErrMsgTxt},
      {"flag struct", [](WaveletArgs& a) { a.flag = make_class(mxSTRUCT_CLASS, 1, 1); }, "Symmetry flag must be 0, 1, or 2", Routine::mexErrMsgTxt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WaveletArgs a;
    c.setup(a);
    expect_error(call("dyx", a.list()), c.message, c.routine);
  }
}

TEST(DyxGateway, CountsComeFirst) {
  WaveletArgs a;
  auto four = a.list();
  four.pop_back();
  expect_error(call("dyx", four), "Exactly five inputs required");
  auto six = a.list();
  six.push_back(a.J.get());
  expect_error(call("dyx", six, 2), "Exactly five inputs required");
  expect_error(call("dyx", a.list(), 2), "Too many output arguments");
  expect_error(call("dyx", {}), "Exactly five inputs required");
}

TEST(DyxGateway, RejectsDimensionsOf2To31) {
  // Rows of 2^31 as a lazily mapped array: nothing is touched before the check.
  auto a = WaveletArgs{};
  a.data = ownhost::make_real_mapped(std::size_t{1} << 31, 1);
  expect_error(call("dyx", a.list()), "Input x must have fewer than 2^31 rows and columns");
}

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

// Every 1-D build refuses data of more dimensions, filters that are no
// vectors and complex filters, at the place of its checks of that argument.
TEST(WaveletGateways1D, RefuseArraysOfMoreDimensionsAndMatrixOrComplexFilters) {
  struct Build {
    const char* name;
    const char* data_name;
    bool filters_before_J;
    Routine j_routine;
  };
  const Build builds[] = {{"dyx", "x", false, Routine::mexErrMsgTxt},
                          {"idyx", "x", false, Routine::mxErrMsgTxt},
                          {"idyx_linux_i386", "x", true, Routine::mxErrMsgTxt},
                          {"adyx", "w", true, Routine::mxErrMsgTxt},
                          {"adyx_linux_i386", "w", true, Routine::mxErrMsgTxt}};
  for (const Build& b : builds) {
    for (const auto& c : rejections_1d_shapes_and_filters(b.data_name)) {
      SCOPED_TRACE(std::string(b.name) + ": " + c.what);
      WaveletArgs a;
      c.setup(a);
      expect_error(call(b.name, a.list()), c.message, c.routine);
    }
    SCOPED_TRACE(std::string(b.name) + ": 2 x 3 filters with J = -1");
    WaveletArgs a;
    a.h0 = make_real(2, 3);
    a.h1 = make_real(2, 3);
    a.J = make_scalar(-1);
    if (b.filters_before_J)
      expect_error(call(b.name, a.list()), "Filters must be vectors");
    else
      expect_error(call(b.name, a.list()), kJ1D, b.j_routine);
  }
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
