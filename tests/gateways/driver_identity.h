// The fast drivers of the wavelet plug-ins against their straightforward
// ones, bit for bit, through our own host: the product build (widest
// instruction set here) and the test builds on the fallback and AVX2 targets
// of a plug-in, each against its build with the straightforward driver
// (plug-in name + "_reference").
#pragma once

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "gateways/wavelet_cases.h"
#include "support/bit_identity.h"

namespace testing_support {

inline constexpr const char* kFastDriverBuilds[] = {"", "_fallback", "_avx2"};

inline void expect_identical(const std::string& plugin, const Image& data, const Vec& h0,
                             const Vec& h1, int J, int flag) {
  const WaveletArgs a = image_args(data, h0, h1, J, flag);
  const Vec expected = expect_ok(call(plugin + "_reference", a.list()));
  for (const char* build : kFastDriverBuilds) {
    ASSERT_TRUE(same_bits(expect_ok(call(plugin + build, a.list())), expected))
        << plugin << build << " " << data.rows << "x" << data.cols << " L=" << h0.size()
        << " J=" << J << " flag=" << flag;
  }
}

// An image whose sums come out differently in another order.
inline Image order_sensitive_image(int rows, int cols, std::mt19937_64& rng) {
  return {rows, cols, order_sensitive_vector(static_cast<std::size_t>(rows) * cols, rng)};
}

// The data of the non-finite cases: a 256-sample signal and a 32 × 48 image
// with +Inf, −Inf and a NaN planted where the levels' windows, folds and
// blocks meet them.
struct Cell {
  int row, col;
};
inline Image with_non_finite(Image x, Cell inf, Cell minus_inf, Cell nan) {
  x.at(inf.row, inf.col) = std::numeric_limits<double>::infinity();
  x.at(minus_inf.row, minus_inf.col) = -std::numeric_limits<double>::infinity();
  x.at(nan.row, nan.col) = std::numeric_limits<double>::quiet_NaN();
  return x;
}
inline Image non_finite_signal(std::mt19937_64& rng) {
  return with_non_finite(order_sensitive_image(256, 1, rng), {7, 0}, {130, 0}, {200, 0});
}
inline Image non_finite_image(std::mt19937_64& rng) {
  return with_non_finite(order_sensitive_image(32, 48, rng), {3, 5}, {30, 40}, {17, 0});
}

// A 1-D plug-in on columns of each length, every J the length allows, every
// flag and every filter length from none to past the signal (at most 67).
inline void expect_identical_every_length(const std::string& plugin, const std::vector<int>& lengths,
                                          std::mt19937_64& rng) {
  for (int n : lengths)
    for (int J = 0; J <= dyadic_count(n); ++J)
      for (int L = 0; L <= std::min(n, 64) + 3; ++L)
        for (int flag = 0; flag < 3; ++flag)
          expect_identical(plugin, order_sensitive_image(n, 1, rng), order_sensitive_vector(L, rng),
                           order_sensitive_vector(L, rng), J, flag);
}

}  // namespace testing_support
