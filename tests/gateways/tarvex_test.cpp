// tarvex through our own host: the order of its checks, known transforms,
// and the properties of the transform matrix (±1 entries, symmetric, its
// square n times the identity).
#include <cstdint>

#include "support/support.h"

namespace waveletops {

namespace {

using namespace testing_support;
using ownhost::make_class;
using ownhost::make_column;
using ownhost::make_complex;
using ownhost::make_real;
using ownhost::make_real_mapped;
using ownhost::make_row;

// Calls the tarvex plug-in through the test host and compares error texts and outputs exactly,
// with no tolerance. This helper serves the tests that expect success: it passes one array and
// hands back the output's elements as a flat, column-major vector. Rejections, and calls whose
// output shape matters, use call directly and keep its result. Small hand-checked outputs anchor
// the values; the later tests then rest on relations between calls, such as a matrix against its
// single columns, or a second pass against the scaled input.
Vec transform(const mxArray* X) { return expect_ok(call("tarvex", {X})); }

TEST(TarvexGateway, CountsComeBeforeAnyInputIsLookedAt) {
  expect_error(call("tarvex", {}), "One and only one input required.");
  // Null pointers stand in for arrays, so the count has to be refused before an input is read.
  expect_error(call("tarvex", {nullptr, nullptr}), "One and only one input required.");
  expect_error(call("tarvex", {nullptr}, 2), "Too many output arguments.");
}

TEST(TarvexGateway, RejectsInOrder) {
  const std::size_t big = std::size_t{1} << 31;
  struct ErrorCase {
    const char* what;
    ArrayPtr X;
    const char* message;
  };
  std::vector<ErrorCase> cases;
  cases.push_back({"1×8 row", make_row({1, 2, 3, 4, 5, 6, 7, 8}), "Vector length must be greater than 1."});
  cases.push_back({"0×0", make_real(0, 0), "Vector length must be greater than 1."});
  cases.push_back({"6×1", make_column({1, 2, 3, 4, 5, 6}), "Vector length must be power of 2."});
  cases.push_back({"12×2", make_real(12, 2), "Vector length must be power of 2."});
  cases.push_back({"complex 3×1: lengths first", make_complex(3, 1, {1, 2, 3}, {1, 1, 1}), "Vector length must be power of 2."});
  cases.push_back({"complex 4×1", make_complex(4, 1, {1, 2, 3, 4}, {1, 1, 1, 1}), "Input must be real."});
  cases.push_back({"single 3×1: lengths first", make_class(mxSINGLE_CLASS, 3, 1), "Vector length must be power of 2."});
  cases.push_back({"single 4×1", make_class(mxSINGLE_CLASS, 4, 1), "Input X must be a full double array"});
  cases.push_back({"int16 4×2", make_class(mxINT16_CLASS, 4, 2), "Input X must be a full double array"});
  cases.push_back({"sparse 4×1", ownhost::make_sparse(4, 1, 1), "Input X must be a full double array"});
  cases.push_back({"cell 4×1", make_class(mxCELL_CLASS, 4, 1), "Input X must be a full double array"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expect_error(call("tarvex", {c.X.get()}), c.message);
  }
  // Lazily mapped, one at a time: a Windows host commits each in full.
  if (!kHoldsTwoTo31Doubles) return;
  struct Dimensions {
    const char* what;
    std::size_t m, n;
  };
  // 2^32 rows has zero low 32 bits: the length tests must see the full count.
  for (const Dimensions& d : {Dimensions{"2^31 rows", big, 1}, Dimensions{"2^32 rows", 2 * big, 1},
                              Dimensions{"2^31 columns", 2, big}}) {
    SCOPED_TRACE(d.what);
    expect_error(call("tarvex", {make_real_mapped(d.m, d.n).get()}),
                 "Input X must have fewer than 2^31 rows and columns");
  }
}

TEST(TarvexGateway, KnownTransforms) {
  EXPECT_EQ(transform(make_column({3, 5}).get()), (Vec{8, -2}));
  // With entries of ±1 and symmetry these sums fix the 4×4 matrix: its first row is 1, -1, 1, 1,
  // giving 1 - 2 + 3 + 4 = 6.
  EXPECT_EQ(transform(make_column({1, 2, 3, 4}).get()), (Vec{6, 8, 4, 2}));
  // A unit impulse reads out the first column of the 8×8 matrix.
  EXPECT_EQ(transform(make_column({1, 0, 0, 0, 0, 0, 0, 0}).get()), (Vec{1, -1, -1, -1, 1, -1, 1, 1}));
}

TEST(TarvexGateway, ColumnsAreTransformedIndependently) {
  std::mt19937_64 rng(3);
  const Vec X = random_vector(4 * 3, rng);
  const CallResult r = call("tarvex", {make_real(4, 3, X).get()});
  const Vec Y = expect_ok(r);
  // Stops here on a wrong size, since the slices below would run past the end of Y.
  ASSERT_EQ(Y.size(), 12u);
  EXPECT_EQ(mxGetM(r.outputs[0].get()), 4u);
  EXPECT_EQ(mxGetN(r.outputs[0].get()), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    // Column k fills elements 4k to 4k + 3, so k = 1 takes 4 to 7.
    const Vec column(X.begin() + 4 * k, X.begin() + 4 * k + 4);
    EXPECT_EQ(Vec(Y.begin() + 4 * k, Y.begin() + 4 * k + 4), transform(make_column(column).get()))
        << "column " << k;
  }

  // Four rows are a valid length, so having no columns is a success with an empty 4×0 output,
  // unlike 0×0.
  const CallResult empty = call("tarvex", {make_real(4, 0).get()});
  EXPECT_TRUE(expect_ok(empty).empty());
  EXPECT_EQ(mxGetM(empty.outputs[0].get()), 4u);
  EXPECT_EQ(mxGetN(empty.outputs[0].get()), 0u);

  // The output exists even when none is requested.
  EXPECT_EQ(expect_ok(call("tarvex", {make_column({1, 2, 3, 4}).get()}, 0)), (Vec{6, 8, 4, 2}));
}

// An array of more dimensions is transformed column by column, as the matrix
// of its columns is, and keeps its own dimensions. Its rows decide the
// length, so a row vector or an array of one row has columns of one sample.
TEST(TarvexGateway, ArraysOfMoreDimensionsKeepThem) {
  std::mt19937_64 rng(4);
  struct Case {
    const char* what;
    std::vector<std::size_t> dims;
  };
  const std::vector<Case> cases{
      {"4 x 4 x 2", {4, 4, 2}}, {"8 x 1 x 3", {8, 1, 3}}, {"2 x 3 x 2 x 2", {2, 3, 2, 2}},
      {"4 x 0 x 2", {4, 0, 2}}, {"4 x 2 x 0", {4, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t columns = 1;
    // Every dimension after the first counts as columns: {2, 3, 2, 2} gives 12 columns of 2
    // samples, and a zero among them gives none.
    for (std::size_t k = 1; k < c.dims.size(); ++k) columns *= c.dims[k];
    const std::size_t n = c.dims[0];
    const Vec X = random_vector(n * columns, rng);
    const CallResult r = call("tarvex", {reshaped(make_real(n, columns, X), c.dims).get()});
    const Vec Y = expect_ok(r);
    // Ends the test before outputs[0] is read from a failed call.
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(ownhost::dimensions(r.outputs[0].get()), c.dims);
    EXPECT_EQ(Y, transform(make_real(n, columns, X).get()));
  }
  struct ErrorCase {
    const char* what;
    std::vector<std::size_t> dims;
    const char* message;
  };
  const std::vector<ErrorCase> errors{
      {"1 x 8 x 2", {1, 8, 2}, "Vector length must be greater than 1."},
      {"6 x 2 x 2", {6, 2, 2}, "Vector length must be power of 2."},
  };
  for (const auto& c : errors) {
    SCOPED_TRACE(c.what);
    // Multiplies exactly two later dimensions, so each entry of errors needs three.
    expect_error(call("tarvex", {reshaped(make_real(c.dims[0], c.dims[1] * c.dims[2]), c.dims).get()}),
                 c.message);
  }
  expect_error(call("tarvex", {reshaped(make_complex(4, 4, {1}, {1}), {4, 2, 2}).get()}), "Input must be real.");
}

// The transform of the identity is the transform matrix itself.
TEST(TarvexGateway, MatrixIsSymmetricWithUnitEntries) {
  for (std::size_t n = 2; n <= 1024; n *= 2) {
    SCOPED_TRACE("n = " + std::to_string(n));
    Vec identity(n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i) identity[i * n + i] = 1.0;
    const Vec T = transform(make_real(n, n, identity).get());
    ASSERT_EQ(T.size(), n * n);
    std::size_t bad = 0;
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) {
        const double t = T[j * n + i];
        // A NaN counts as bad too, as it differs from both 1 and -1.
        if ((t != 1.0 && t != -1.0) || t != T[i * n + j]) ++bad;
      }
    EXPECT_EQ(bad, 0u);
  }
}

// Integer data keeps every partial sum exact, so the square of the transform
// gives n times the input exactly.
TEST(TarvexGateway, AppliedTwiceGivesNTimesTheInput) {
  std::mt19937_64 rng(9);
  std::uniform_int_distribution<int> value(-1000, 1000);
  for (std::size_t n = 2; n <= 4096; n *= 2) {
    const std::size_t c = 3;
    Vec X(n * c);
    for (auto& v : X) v = value(rng);
    const Vec once = transform(make_real(n, c, X).get());
    // Sums stay within 4096 · 4096 · 1000, about 1.7e10 and far below 2^53, so doubles hold them
    // exactly. For n = 2, {3, 5} becomes {8, -2} and then {6, 10}.
    const Vec twice = transform(make_real(n, c, once).get());
    Vec expected(X);
    for (auto& v : expected) v *= static_cast<double>(n);
    EXPECT_EQ(twice, expected) << "n = " << n;
  }
}

}  // namespace

}  // namespace waveletops
