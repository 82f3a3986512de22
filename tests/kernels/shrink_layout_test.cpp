// dyxshrink's layout walk: against a per-element reading of the layout and
// the formula written out, and the fast form against the literal one bit for
// bit on every target and at several thread counts.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <vector>

#include "drivers/shrink_layout.h"
#include "support/bit_identity.h"

namespace waveletops {
namespace {

using testing_support::runnable_targets;
using testing_support::same_bits;
using Vec = std::vector<double>;

struct Case {
  std::int64_t rows, columns;
  int J;
  bool one_d;
};

const Case kCases[] = {
    {64, 1, 0, true},      {64, 1, 1, true},      {64, 1, 6, true},
    {48, 1, 4, true},      {1 << 17, 1, 5, true},  // long enough to be shared
    {32, 16, 2, false},    {48, 80, 3, false},    {8, 8, 3, false},
    {256, 512, 4, false},  {16, 4, 0, false},     {2, 64, 1, false},
};

// Workers whose share (kernels/parallel/thread_rule.h) is small enough for
// the long cases above to be shared.
parallel::Workers sharing(int threads) {
  parallel::Workers w{threads};
  w.share = std::int64_t{1} << 14;
  return w;
}

// The level of index i of n over J levels, from its definition: the
// approximation is [0, n/2^J); level j holds [n/2^j, n/2^(j-1)).
int level_of(std::int64_t i, std::int64_t n, int J) {
  if (i < (n >> J)) return J + 1;
  for (int j = 1; j <= J; ++j)
    if (i >= (n >> j)) return j;
  return J + 1;
}

// Values around the thresholds, signed zeros and non-finite ones.
Vec data(std::size_t n, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(-2.0, 2.0);
  std::uniform_int_distribution<int> pick(0, 40);
  Vec v(n);
  for (double& e : v) {
    switch (pick(rng)) {
      case 0: e = -0.0; break;
      case 1: e = std::numeric_limits<double>::quiet_NaN(); break;
      case 2: e = -std::numeric_limits<double>::infinity(); break;
      case 3: e = 0.5; break;  // exactly a threshold
      default: e = unit(rng);
    }
  }
  return v;
}

// One threshold per level (at least one), different from level to level,
// a zero among them.
Vec thresholds_for(int J) {
  Vec t;
  for (int j = 0; j < std::max(J, 1); ++j) t.push_back(0.5 - 0.25 * (j % 3));  // 0 copies
  return t;
}

ShrinkLayout layout_of(const Case& c, const Vec& t) {
  return ShrinkLayout{c.rows, c.columns, c.J, c.one_d, t.data()};
}

TEST(ShrinkLayout, MatchesTheFormulaElementByElement) {
  std::mt19937_64 rng(7);
  for (const Case& c : kCases) {
    const auto n = static_cast<std::size_t>(c.rows * c.columns);
    const Vec t = thresholds_for(c.J);
    const Vec re = data(n, rng), im = data(n, rng);
    Vec z(n), zr(n), zi(n);
    shrink_layout(z.data(), re.data(), layout_of(c, t));
    shrink_layout_complex(zr.data(), zi.data(), re.data(), im.data(), layout_of(c, t));
    Vec expected(n), expected_re(n), expected_im(n);
    for (std::int64_t k = 0; k < c.columns; ++k) {
      for (std::int64_t r = 0; r < c.rows; ++r) {
        const auto at = static_cast<std::size_t>(k * c.rows + r);
        const int level = c.one_d ? level_of(r, c.rows, c.J)
                                  : std::min(level_of(r, c.rows, c.J), level_of(k, c.columns, c.J));
        const double v = re[at];
        const std::complex<double> w(re[at], im[at]);
        if (level > c.J) {
          expected[at] = v;
          expected_re[at] = w.real();
          expected_im[at] = w.imag();
          continue;
        }
        const double s = t[static_cast<std::size_t>(level - 1)];
        // sign(v) * max(|v| - s, 0) with +0 for a zero, NaN kept.
        expected[at] = v > s ? v - s : (v < -s ? v + s : (std::isnan(v) ? v : 0.0));
        // v (1 - s / |v|) above s, 0 v up to it (NaN magnitudes too); s = 0 copies.
        const double a = std::abs(w);
        const double scale = s == 0.0 ? 1.0 : (a > s ? 1.0 - s / a : 0.0);
        expected_re[at] = s == 0.0 ? w.real() : w.real() * scale;
        expected_im[at] = s == 0.0 ? w.imag() : w.imag() * scale;
      }
    }
    EXPECT_TRUE(same_bits(z, expected)) << c.rows << "x" << c.columns << " J=" << c.J;
    EXPECT_TRUE(same_bits(zr, expected_re)) << c.rows << "x" << c.columns << " J=" << c.J;
    EXPECT_TRUE(same_bits(zi, expected_im)) << c.rows << "x" << c.columns << " J=" << c.J;
  }
}

TEST(ShrinkLayout, FastFormIsBitIdenticalOnEveryTargetAndThreadCount) {
  std::mt19937_64 rng(11);
  for (const Case& c : kCases) {
    const auto n = static_cast<std::size_t>(c.rows * c.columns);
    const Vec t = thresholds_for(c.J);
    const Vec re = data(n, rng), im = data(n, rng);
    Vec plain(n), plain_re(n), plain_im(n);
    shrink_layout(plain.data(), re.data(), layout_of(c, t));
    shrink_layout_complex(plain_re.data(), plain_im.data(), re.data(), im.data(), layout_of(c, t));
    for (simd::Target target : runnable_targets()) {
      for (int threads : {1, 2, 3, 8}) {
        Vec z(n, testing_support::kMarker), zr(n, testing_support::kMarker),
            zi(n, testing_support::kMarker);
        shrink_layout_for_target(target, z.data(), re.data(), layout_of(c, t), sharing(threads));
        shrink_layout_complex_for_target(target, zr.data(), zi.data(), re.data(), im.data(),
                                         layout_of(c, t), sharing(threads));
        const auto where = ::testing::Message() << c.rows << "x" << c.columns << " J=" << c.J
                                                << " " << simd::name(target) << " threads=" << threads;
        EXPECT_TRUE(same_bits(z, plain)) << where;
        EXPECT_TRUE(same_bits(zr, plain_re)) << where;
        EXPECT_TRUE(same_bits(zi, plain_im)) << where;
      }
    }
  }
}

// The step form: shrinking c − s·g and extrapolating must be the plain walk
// over c − s·g formed apart, then x + β·(x − x0), bit for bit, in the
// literal form and the fast one on every target and thread count.
TEST(ShrinkLayout, StepFormIsTheShrinkOfTheGradientStepThenTheExtrapolation) {
  std::mt19937_64 rng(13);
  const double s = 0.75, beta = 0.375;
  for (const Case& c : kCases) {
    const auto n = static_cast<std::size_t>(c.rows * c.columns);
    const Vec t = thresholds_for(c.J);
    const Vec coefficients = data(n, rng), g = data(n, rng), previous = data(n, rng);
    Vec stepped(n), expected(n), expected_next(n);
    for (std::size_t i = 0; i < n; ++i) stepped[i] = coefficients[i] - s * g[i];
    shrink_layout(expected.data(), stepped.data(), layout_of(c, t));
    for (std::size_t i = 0; i < n; ++i)
      expected_next[i] = expected[i] + beta * (expected[i] - previous[i]);

    Vec x(n), next(n);
    shrink_layout_step(x.data(), coefficients.data(),
                       ShrinkStep{g.data(), s, previous.data(), beta, next.data()},
                       layout_of(c, t));
    EXPECT_TRUE(same_bits(x, expected)) << c.rows << "x" << c.columns << " J=" << c.J;
    EXPECT_TRUE(same_bits(next, expected_next)) << c.rows << "x" << c.columns << " J=" << c.J;
    for (simd::Target target : runnable_targets()) {
      for (int threads : {1, 3, 8}) {
        Vec fx(n, testing_support::kMarker), fnext(n, testing_support::kMarker);
        shrink_layout_step_for_target(target, fx.data(), coefficients.data(),
                                      ShrinkStep{g.data(), s, previous.data(), beta, fnext.data()},
                                      layout_of(c, t), sharing(threads));
        const auto where = ::testing::Message() << c.rows << "x" << c.columns << " J=" << c.J
                                                << " " << simd::name(target) << " threads=" << threads;
        EXPECT_TRUE(same_bits(fx, expected)) << where;
        EXPECT_TRUE(same_bits(fnext, expected_next)) << where;
      }
    }
  }
}

}  // namespace
}  // namespace waveletops
