// The fast noiselet transform against the literal stage loop, bit for bit, on
// every instruction-set target this processor runs and on the fallback.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "kernels/noiselet/noiselet.h"
#include "reference/noiselet.h"
#include "kernels/simd/simd_dispatch.h"
#include "support/bit_identity.h"
#include "support/support.h"

namespace waveletops {

namespace {

using namespace testing_support;

// Magnitudes over more binades than order_sensitive_vector's, so that a value
// reached through other butterflies, or the same ones in another order,
// differs in its last bits.
Vec wide_order_sensitive_vector(std::size_t n, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-40, 40);
  std::uniform_int_distribution<int> pick(0, 31);
  Vec v(n);
  for (double& e : v) e = pick(rng) == 0 ? -0.0 : std::ldexp(unit(rng), exponent(rng));
  return v;
}

// The literal loop and each target, each into an output prefilled with a marker that runs past the
// c columns: the entries beyond them must keep it.
void expect_identical(const Vec& x, int n, int c) {
  const std::size_t used = static_cast<std::size_t>(n) * static_cast<std::size_t>(c);
  const std::size_t guard = 16;
  const Vec expected = marked_output(used + guard, [&](double* y) { noiselet_columns(y, x.data(), n, c); });
  ASSERT_TRUE(keeps_marker_from(expected, used));
  ASSERT_TRUE(each_target_matches(expected, [&](simd::Target t, double* y) {
    noiselet_columns_for_target(t, y, x.data(), n, c);
  })) << " n=" << n << " c=" << c;
}

// Every power of two up to 2^20: the short columns the fast form holds in
// registers whole, each split into row passes, leaves and tail, and columns
// larger than the first two cache levels.
TEST(NoiseletFast, EveryLengthToTwoToTheTwenty) {
  std::mt19937_64 rng(17);
  for (int m = 1; m <= 20; ++m) {
    const int n = 1 << m;
    std::vector<int> counts{1, 2};
    if (m <= 12) counts = {0, 1, 3, 5};
    for (int c : counts) {
      SCOPED_TRACE("n=" + std::to_string(n) + " c=" + std::to_string(c));
      expect_identical(wide_order_sensitive_vector(static_cast<std::size_t>(n) * c, rng), n, c);
    }
  }
}

// Runs of columns around the longest length that asks for the next column's
// lines while it is transformed: every column of the run, the last (which asks
// for none) included, and nothing written past them.
TEST(NoiseletFast, RunsOfColumnsAroundTheLookaheadLength) {
  std::mt19937_64 rng(29);
  for (int m = 14; m <= 16; ++m) {
    const int n = 1 << m;
    SCOPED_TRACE("n=" + std::to_string(n));
    expect_identical(wide_order_sensitive_vector(static_cast<std::size_t>(n) * 5, rng), n, 5);
  }
}

// Infinities and NaNs travel through the same butterflies in both forms.
TEST(NoiseletFast, NonFiniteValues) {
  std::mt19937_64 rng(19);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int n : {32, 256, 4096}) {
    Vec x = wide_order_sensitive_vector(static_cast<std::size_t>(n) * 2, rng);
    x[1] = inf;
    x[n / 2 + 3] = -inf;
    x[n + 5] = nan;
    x[2 * n - 1] = inf;
    expect_identical(x, n, 2);
  }
}

// Small whole numbers are summed exactly whatever the order, so the fast form
// must reproduce the transform's defining property: applied twice it gives n
// times the column.
TEST(NoiseletFast, TwiceIsNTimesTheColumn) {
  std::mt19937_64 rng(23);
  std::uniform_int_distribution<int> small(-8, 8);
  for (int n : {32, 1024, 1 << 15}) {
    Vec x(static_cast<std::size_t>(n));
    for (double& e : x) e = small(rng);
    for (simd::Target t : runnable_targets()) {
      Vec once(x.size()), twice(x.size());
      noiselet_columns_for_target(t, once.data(), x.data(), n, 1);
      noiselet_columns_for_target(t, twice.data(), once.data(), n, 1);
      for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ(twice[i], n * x[i]) << simd::name(t) << " n=" << n << " i=" << i;
    }
  }
}

}  // namespace

}  // namespace waveletops
