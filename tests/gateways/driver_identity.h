// The fast drivers of the wavelet plug-ins against their straightforward
// ones, bit for bit, through our own host: the product build (widest
// instruction set here) and the test builds on the fallback and AVX2 targets
// of a plug-in, each against its build with the straightforward driver
// (plug-in name + "_reference").
#pragma once

#include <random>
#include <string>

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

}  // namespace testing_support
