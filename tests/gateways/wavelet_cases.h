// Helpers for the wavelet gateway tests: the five inputs of a call, tables of
// rejected arguments, and straightforward 2-D transforms built from the
// one-level references.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/support.h"

namespace waveletops {

namespace testing_support {

// The five inputs of a wavelet call, each replaceable.
struct WaveletArgs {
  ArrayPtr data = ownhost::make_column({1, 2, 3, 4, 5, 6, 7, 8});
  ArrayPtr h0 = ownhost::make_row({1, 1});
  ArrayPtr h1 = ownhost::make_row({1, -1});
  ArrayPtr J = ownhost::make_scalar(1);
  ArrayPtr flag = ownhost::make_scalar(0);
  std::vector<const mxArray*> list() const {
    return {data.get(), h0.get(), h1.get(), J.get(), flag.get()};
  }
};

// A column-major matrix.
struct Image {
  int rows = 0, cols = 0;
  Vec v;
  double& at(std::int64_t r, std::int64_t c) { return v[static_cast<std::size_t>(c * rows + r)]; }
};

// The five inputs of a call on an image with the given filters, J and flag.
inline WaveletArgs image_args(const Image& image, const Vec& h0, const Vec& h1, double J,
                              double flag) {
  WaveletArgs a;
  a.data = ownhost::make_real(image.rows, image.cols, image.v);
  a.h0 = ownhost::make_row(h0);
  a.h1 = ownhost::make_row(h1);
  a.J = ownhost::make_scalar(J);
  a.flag = ownhost::make_scalar(flag);
  return a;
}

// A host matrix from a row-major literal, and the same values column-major.
inline ArrayPtr matrix(int rows, int cols, const Vec& row_major) {
  Vec v(row_major.size());
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) v[c * rows + r] = row_major[r * cols + c];
  return ownhost::make_real(rows, cols, v);
}

inline Vec column_major(int rows, int cols, const Vec& row_major) {
  return ownhost::values(matrix(rows, cols, row_major).get());
}

inline Image random_image(int rows, int cols, std::mt19937_64& rng) {
  return {rows, cols, random_vector(static_cast<std::size_t>(rows) * cols, rng)};
}

// One level of a separable transform on the top-left m × n block: the 1-D
// level on every column of the block, then on every row.
inline void transform_block(Image& y, int m, int n,
                            const std::function<Vec(const Vec&)>& one_level) {
  for (int c = 0; c < n; ++c) {
    Vec column(m);
    for (int r = 0; r < m; ++r) column[r] = y.at(r, c);
    column = one_level(column);
    for (int r = 0; r < m; ++r) y.at(r, c) = column[r];
  }
  for (int r = 0; r < m; ++r) {
    Vec row(n);
    for (int c = 0; c < n; ++c) row[c] = y.at(r, c);
    row = one_level(row);
    for (int c = 0; c < n; ++c) y.at(r, c) = row[c];
  }
}

// J forward levels, the block halving from the whole image.
inline Image reference_analysis2D(Image y, const Vec& h0, const Vec& h1, int J, int flag) {
  for (int j = 0; j < J; ++j)
    transform_block(y, y.rows >> j, y.cols >> j,
                    [&](const Vec& v) { return reference_analysis(v, h0, h1, flag); });
  return y;
}

// J inverse levels, the block doubling up to the whole image: every level's
// top-left quarter holds what the coarser level rebuilt, the rest still the
// coefficients.
inline Image reference_synthesis2D(Image y, const Vec& h0, const Vec& h1, int J, int flag) {
  for (int e = J - 1; e >= 0; --e)
    transform_block(y, y.rows >> e, y.cols >> e,
                    [&](const Vec& v) { return reference_synthesis(v, h0, h1, flag); });
  return y;
}

// The number of times n halves evenly.
inline int dyadic_count(int n) {
  int count = 0;
  while (n > 0 && n % 2 == 0) {
    n /= 2;
    ++count;
  }
  return count;
}

// A rejected call: how to spoil the default arguments, and the answer.
struct RejectionCase {
  std::string what;
  std::function<void(WaveletArgs&)> setup;
  std::string message;
  Routine routine;
};

// Every rejection of a 2-D wavelet gateway in the order of its checks, for the
// plug-in whose data is called data_name ("x" or "w"); the default data is an
// 8 × 8 image.
inline std::vector<RejectionCase> rejections_2d(const std::string& data_name) {
  using namespace ownhost;
  const std::string j2d =
      "Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use smaller J.";
  const std::string not_dyadic = "Image is not dyadic upto the specified scale---use smaller J.";
  const std::string too_short = "Vector length must be greater than 1.";
  const std::string full = "Input " + data_name + " must be a full double array";
  const std::string flag = "Symmetry flag must be 0, 1, or 2";
  const Routine mex = Routine::mexErrMsgTxt, mx = Routine::mxErrMsgTxt;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto image = [](std::size_t m, std::size_t n) { return [m, n](WaveletArgs& a) { a.data = make_real(m, n); }; };
  auto with_J = [](std::size_t m, std::size_t n, double J) {
    return [m, n, J](WaveletArgs& a) { a.data = make_real(m, n); a.J = make_scalar(J); };
  };
  auto filters = [](ArrayPtr (*h0)(), ArrayPtr (*h1)()) {
    return [h0, h1](WaveletArgs& a) { a.data = make_real(8, 8); a.h0 = h0(); a.h1 = h1(); };
  };
  const std::string matrix = "Input " + data_name + " must be a matrix";
  return {
      // An array of more dimensions: the slices would be transformed side by side.
      {"8 x 8 x 2", [](WaveletArgs& a) { a.data = reshaped(make_real(8, 16), {8, 8, 2}); }, matrix, mex},
      {"8 x 4 x 1 x 2", [](WaveletArgs& a) { a.data = reshaped(make_real(8, 8), {8, 4, 1, 2}); }, matrix, mex},
      {"8 x 8 x 0", [](WaveletArgs& a) { a.data = reshaped(make_real(8, 0), {8, 8, 0}); }, matrix, mex},
      {"complex 8 x 8 x 2: shape before realness",
       [](WaveletArgs& a) { a.data = reshaped(make_complex(8, 16, {1}, {1}), {8, 8, 2}); }, matrix, mex},
      {"single 8 x 8 x 2: shape before class",
       [](WaveletArgs& a) { a.data = reshaped(make_class(mxSINGLE_CLASS, 8, 16), {8, 8, 2}); }, matrix, mex},
      {"4 x 4 x 2, J = 9: shape before J",
       [](WaveletArgs& a) { a.data = reshaped(make_real(4, 8), {4, 4, 2}); a.J = make_scalar(9); }, matrix, mex},
      {"complex", [](WaveletArgs& a) { a.data = make_complex(8, 8, {1}, {1}); },
       "Input " + data_name + " must be real", mex},
      {"complex 1 x 8: realness before length", [](WaveletArgs& a) { a.data = make_complex(1, 8, {1}, {1}); },
       "Input " + data_name + " must be real", mex},
      {"single", [](WaveletArgs& a) { a.data = make_class(mxSINGLE_CLASS, 8, 8); }, full, mex},
      {"logical", [](WaveletArgs& a) { a.data = make_class(mxLOGICAL_CLASS, 8, 8); }, full, mex},
      {"sparse", [](WaveletArgs& a) { a.data = make_sparse(8, 8, 3); }, full, mex},
      {"2^31 columns", [](WaveletArgs& a) { a.data = make_real_mapped(1, std::size_t{1} << 31); },
       "Input " + data_name + " must have fewer than 2^31 rows and columns", mex},
      {"row vector: M checked first", image(1, 8), too_short, mex},
      {"row vector with J = -1", with_J(1, 8, -1), too_short, mex},
      {"column vector: N", image(8, 1), too_short, mex},
      {"8 x 8, J = 4", with_J(8, 8, 4), not_dyadic, mex},
      {"12 x 8, J = 3: M", with_J(12, 8, 3), not_dyadic, mex},
      {"8 x 12, J = 3: N", with_J(8, 12, 3), not_dyadic, mex},
      {"J = -1", with_J(8, 8, -1), j2d, mx},
      {"J NaN", with_J(8, 8, nan), j2d, mx},
      {"J 1e10", with_J(8, 8, 1e10), j2d, mx},
      {"J before filters", [](WaveletArgs& a) { a.data = make_real(8, 8); a.J = make_scalar(-1); a.h1 = make_row({1, 2, 3, 4}); },
       j2d, mx},
      {"filters of lengths 4 and 6",
       [](WaveletArgs& a) { a.data = make_real(8, 8); a.h0 = make_row({1, 2, 3, 4}); a.h1 = make_row({1, 2, 3, 4, 5, 6}); },
       "Filters must be the same length", mex},
      {"zero-dimension filter", [](WaveletArgs& a) { a.data = make_real(8, 8); a.h1 = make_real(0, 2); },
       "Filters must be the same length", mex},
      {"char filter", [](WaveletArgs& a) { a.data = make_real(8, 8); a.h0 = make_class(mxCHAR_CLASS, 1, 2); },
       "Filters must be full double arrays", mex},
      {"single 2 x 2 filter: class before shape",
       filters([] { return make_class(mxSINGLE_CLASS, 2, 2); }, [] { return make_row({1, -1}); }),
       "Filters must be full double arrays", mex},
      // Filters that are no vectors would run as their first max(rows, columns) elements.
      {"2 x 3 filters", filters([] { return make_real(2, 3, {1, 4, 2, 5, 3, 6}); },
                                [] { return make_real(2, 3, {-1, -4, -2, -5, -3, -6}); }),
       "Filters must be vectors", mex},
      {"2 x 2 h1 of h0's length", filters([] { return make_row({1, 1}); }, [] { return make_real(2, 2); }),
       "Filters must be vectors", mex},
      {"3 x 2 h0 of another length: shape before length",
       filters([] { return make_real(3, 2); }, [] { return make_row({1, -1}); }), "Filters must be vectors", mex},
      {"1 x 2 x 2 filter", filters([] { return reshaped(make_real(1, 4), {1, 2, 2}); }, [] { return make_row({1, -1, 1, -1}); }),
       "Filters must be vectors", mex},
      {"empty 0 x 2 x 2 filter", filters([] { return make_real(0, 0); }, [] { return reshaped(make_real(0, 4), {0, 2, 2}); }),
       "Filters must be vectors", mex},
      {"complex 2 x 2 filter: shape before realness",
       filters([] { return make_complex(2, 2, {1}, {1}); }, [] { return make_row({1, -1}); }), "Filters must be vectors", mex},
      // Complex taps would lose their imaginary parts.
      {"complex h0", filters([] { return make_complex(1, 2, {1, 1}, {5, 5}); }, [] { return make_row({1, -1}); }),
       "Filters must be real", mex},
      {"complex column h1 of another length: realness before length",
       filters([] { return make_row({1, 1}); }, [] { return make_complex(4, 1, {1, -1, 1, -1}, {0, 0, 0, 1}); }),
       "Filters must be real", mex},
      {"2 x 3 filters with J = -1: J before filters",
       [](WaveletArgs& a) { a.data = make_real(8, 8); a.h0 = make_real(2, 3); a.h1 = make_real(2, 3); a.J = make_scalar(-1); },
       j2d, mx},
      {"flag 3", [](WaveletArgs& a) { a.data = make_real(8, 8); a.flag = make_scalar(3); }, flag, mex},
      {"flag -1", [](WaveletArgs& a) { a.data = make_real(8, 8); a.flag = make_scalar(-1); }, flag, mex},
      {"flag NaN", [nan](WaveletArgs& a) { a.data = make_real(8, 8); a.flag = make_scalar(nan); }, flag, mex},
  };
}

// Runs the rejections and the count checks of a 2-D gateway.
inline void expect_2d_rejections(const std::string& plugin, const std::string& data_name) {
  for (const auto& c : rejections_2d(data_name)) {
    if (!kHoldsTwoTo31Doubles && passes_two_to_31_array(c.what)) continue;
    SCOPED_TRACE(c.what);
    WaveletArgs a;
    c.setup(a);
    expect_error(call(plugin, a.list()), c.message, c.routine);
  }
  WaveletArgs a;
  a.data = ownhost::make_real(8, 8);
  auto four = a.list();
  four.pop_back();
  expect_error(call(plugin, four), "Exactly five inputs required");
  auto six = a.list();
  six.push_back(a.J.get());
  expect_error(call(plugin, six, 2), "Exactly five inputs required");
  expect_error(call(plugin, a.list(), 2), "Too many output arguments");
}

}  // namespace testing_support

}  // namespace waveletops
