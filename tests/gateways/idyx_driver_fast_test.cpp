// idyx's fast driver, which reads each level's details straight from the
// coefficients and alternates between the result and a half-length scratch,
// against the copying driver over the literal levels (idyx_reference), bit
// for bit, through our own host: the product build and the test builds on the
// fallback and AVX2 targets.
#include <limits>

#include "gateways/driver_identity.h"

namespace {

using namespace testing_support;

// Lengths with an odd factor too (the length check takes any multiple of
// 2^J), every J, every flag and every filter length from none to past the
// signal.
TEST(IdyxDriverFast, EverySizeJAndFilterLength) {
  std::mt19937_64 rng(59);
  expect_identical_every_length("idyx", {2, 4, 6, 8, 12, 16, 24, 40, 64, 96, 256, 512}, rng);
}

// Infinities and NaNs travel through the same sums in every build.
TEST(IdyxDriverFast, NonFiniteValues) {
  std::mt19937_64 rng(60);
  Image v = order_sensitive_image(256, 1, rng);
  v.at(7, 0) = std::numeric_limits<double>::infinity();
  v.at(130, 0) = -std::numeric_limits<double>::infinity();
  v.at(200, 0) = std::numeric_limits<double>::quiet_NaN();
  for (int flag = 0; flag < 3; ++flag)
    expect_identical("idyx", v, order_sensitive_vector(8, rng), order_sensitive_vector(8, rng), 5,
                     flag);
}

}  // namespace
