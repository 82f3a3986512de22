// The fast drivers of dyx, idyx and aidyx against their straightforward ones over
// the literal levels (dyx_reference, and idyx_reference with the copying
// driver), bit for bit: the product builds through our own host and the fast
// drivers called on every target this processor runs. dyx's fast driver writes each
// level's two bands apart, staging them in its scratch on every other level;
// idyx's fast driver reads each level's details straight from the
// coefficients and rebuilds each approximation in place at the back of the
// result; aidyx's runs in dyx's frame, its levels' interiors on the analysis
// loop and its edges apart.
#include "gateways/driver_identity.h"

namespace waveletops {

namespace {

using namespace testing_support;

// Lengths with an odd factor too (the length check takes any multiple of
// 2^J), every J, every flag and every filter length from none to past the
// signal.
TEST(SignalDriversFast, EverySizeJAndFilterLength) {
  std::mt19937_64 rng(59);
  expect_identical_every_length("dyx", {2, 4, 6, 8, 12, 16, 24, 40, 64, 96, 256, 512}, rng);
  if (kIdyxPowersOfTwoOnly)  // this build's idyx is the Linux i386 one
    expect_identical_every_length("idyx", {2, 4, 8, 16, 64, 256, 512}, rng);
  else
    expect_identical_every_length("idyx", {2, 4, 6, 8, 12, 16, 24, 40, 64, 96, 256, 512}, rng);
  expect_identical_every_length("aidyx", {2, 4, 6, 8, 12, 16, 24, 40, 64, 96, 256, 512}, rng);
}

// Longer signals, where idyx's in-place levels take several chunks, hold
// back their last pairs, and with filters long enough decline and fall back
// to a copy of the approximation.
TEST(SignalDriversFast, LongSignalsAndLongFilters) {
  std::mt19937_64 rng(61);
  for (const char* plugin : {"dyx", "idyx", "aidyx"})
    for (int n : {2048, 6144}) {
      if (std::string(plugin) == "idyx" && kIdyxPowersOfTwoOnly && n != 2048) continue;  // as above
      for (int L : {1, 2, 7, 8, 16, 33, 300, 700, 1500})
        for (int J : {1, 3, 9})
          for (int flag = 0; flag < 3; ++flag)
            expect_identical(plugin, order_sensitive_image(n, 1, rng), order_sensitive_vector(L, rng),
                             order_sensitive_vector(L, rng), J, flag);
    }
}

// Infinities and NaNs travel through the same sums in every build.
TEST(SignalDriversFast, NonFiniteValues) {
  std::mt19937_64 rng(60);
  const Image v = non_finite_signal(rng);
  for (const char* plugin : {"dyx", "idyx", "aidyx"})
    for (int flag = 0; flag < 3; ++flag)
      expect_identical(plugin, v, order_sensitive_vector(8, rng), order_sensitive_vector(8, rng), 5,
                       flag);
}

}  // namespace

}  // namespace waveletops
