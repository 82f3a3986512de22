// The fast drivers of the wavelet plug-ins against their straightforward
// ones, bit for bit: the product build through our own host (widest
// instruction set here) and the fast driver called directly on every target
// this processor runs, each against the plug-in's test build with the
// straightforward driver (plug-in name + "_reference").
#pragma once

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "drivers/drivers.h"
#include "gateways/wavelet_cases.h"
#include "support/bit_identity.h"
#include "support/profile_builds.h"
#include "support/test_memory.h"

namespace waveletops {

namespace testing_support {

// The fast driver of a wavelet plug-in as its product build runs it.
inline void run_fast_driver(const std::string& plugin, simd::Target target, double* y,
                            const Image& x, const Vec& h0, const Vec& h1, int J, int flag) {
  const int L = static_cast<int>(h0.size());
  const WorkMemory& m = test_memory();
  if (plugin == "dyx")
    wavelet_multi_level_for_target(target, y, x.v.data(), x.rows, h0.data(), h1.data(), L, J, flag,
                                   m);
  else if (plugin == "idyx")
    inv_wavelet_multi_level_for_target(target, y, x.v.data(), x.rows, h0.data(), h1.data(), L, J,
                                       flag, m);
  else if (plugin == "adyx")
    adj_wavelet_multi_level_for_target(target, y, x.v.data(), x.rows, h0.data(), h1.data(), L, J,
                                       flag, kAdyxRevision, m);
  else if (plugin == "aidyx")
    adj_inv_wavelet_multi_level_for_target(target, y, x.v.data(), x.rows, h0.data(), h1.data(), L,
                                           J, flag, m);
  else if (plugin == "dyx2")
    wavelet_multi_level2D_for_target(target, y, x.v.data(), x.rows, x.cols, h0.data(), h1.data(), L,
                                     J, flag, m);
  else if (plugin == "idyx2")
    inv_wavelet_multi_level2D_for_target(target, y, x.v.data(), x.rows, x.cols, h0.data(),
                                         h1.data(), L, J, flag, m);
  else if (plugin == "adyx2")
    adj_wavelet_multi_level2D_for_target(target, y, x.v.data(), x.rows, x.cols, h0.data(),
                                         h1.data(), L, J, flag, m);
  else if (plugin == "aidyx2")
    adj_inv_wavelet_multi_level2D_for_target(target, y, x.v.data(), x.rows, x.cols, h0.data(),
                                             h1.data(), L, J, flag, m);
  else
    FAIL() << "no fast driver for " << plugin;
}

inline void expect_identical(const std::string& plugin, const Image& data, const Vec& h0,
                             const Vec& h1, int J, int flag) {
  const WaveletArgs a = image_args(data, h0, h1, J, flag);
  const Vec expected = expect_ok(call(plugin + "_reference", a.list()));
  const auto where = [&] {
    return plugin + " " + std::to_string(data.rows) + "x" + std::to_string(data.cols) +
           " L=" + std::to_string(h0.size()) + " J=" + std::to_string(J) +
           " flag=" + std::to_string(flag);
  };
  ASSERT_TRUE(same_bits(expect_ok(call(plugin, a.list())), expected)) << where();
  for (simd::Target target : runnable_targets()) {
    Vec y(data.v.size());
    run_fast_driver(plugin, target, y.data(), data, h0, h1, J, flag);
    ASSERT_TRUE(same_bits(y, expected)) << where() << " " << simd::name(target);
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

}  // namespace waveletops
