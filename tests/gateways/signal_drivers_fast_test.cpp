// The fast drivers of dyx and idyx against their straightforward ones over
// the literal levels (dyx_reference, and idyx_reference with the copying
// driver), bit for bit, through our own host: the product builds and the test
// builds on the fallback and AVX2 targets. dyx's fast driver writes each
// level's two bands apart, staging them in its scratch on every other level;
// idyx's fast driver reads each
// level's details straight from the coefficients and alternates between the
// result and a half-length scratch.
#include <limits>

#include "gateways/driver_identity.h"

namespace {

using namespace testing_support;

// Lengths with an odd factor too (the length check takes any multiple of
// 2^J), every J, every flag and every filter length from none to past the
// signal.
TEST(SignalDriversFast, EverySizeJAndFilterLength) {
  std::mt19937_64 rng(59);
  for (const char* plugin : {"dyx", "idyx"})
    expect_identical_every_length(plugin, {2, 4, 6, 8, 12, 16, 24, 40, 64, 96, 256, 512}, rng);
}

// Infinities and NaNs travel through the same sums in every build.
TEST(SignalDriversFast, NonFiniteValues) {
  std::mt19937_64 rng(60);
  Image v = order_sensitive_image(256, 1, rng);
  v.at(7, 0) = std::numeric_limits<double>::infinity();
  v.at(130, 0) = -std::numeric_limits<double>::infinity();
  v.at(200, 0) = std::numeric_limits<double>::quiet_NaN();
  for (const char* plugin : {"dyx", "idyx"})
    for (int flag = 0; flag < 3; ++flag)
      expect_identical(plugin, v, order_sensitive_vector(8, rng), order_sensitive_vector(8, rng), 5,
                       flag);
}

}  // namespace
