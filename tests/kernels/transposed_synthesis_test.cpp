// The transpose of one synthesis level: the literal form against the
// explicit matrix of the synthesis, the fast form and its parts against the
// literal one bit for bit on every target.
#include "kernels/wavelet1d/synthesis_level.h"
#include "reference/synthesis_level.h"
#include "kernels/wavelet1d/transposed_synthesis_level.h"
#include "support/bit_identity.h"
#include "support/support.h"

namespace waveletops {

namespace {

using namespace testing_support;

Vec literal(const Vec& x, const Vec& h0, const Vec& h1, int flag) {
  return marked_output(x.size(), [&](double* y) {
    adj_inv_wavelet_one_level(y, x.data(), static_cast<int>(x.size()), h0.data(), h1.data(),
                              static_cast<int>(h0.size()), flag);
  });
}

// Sᵀx with column q of S the literal synthesis of unit vector q.
Vec explicit_transpose(const Vec& x, const Vec& h0, const Vec& h1, int flag) {
  const int n = static_cast<int>(x.size());
  Vec y(n), unit(n, 0.0), column(n);
  for (int q = 0; q < n; ++q) {
    unit[q] = 1.0;
    inv_wavelet_one_level(column.data(), unit.data(), n, h0.data(), h1.data(),
                          static_cast<int>(h0.size()), flag);
    unit[q] = 0.0;
    y[q] = dot(column, x);
  }
  return y;
}

std::vector<int> even_sizes_to(int last) {
  std::vector<int> sizes;
  for (int n = 2; n <= last; n += 2) sizes.push_back(n);
  return sizes;
}

// Every flag, every filter length from none to past the level, small levels
// where the folds wrap more than once; taps 0 included.
TEST(TransposedSynthesis, IsTheExplicitTranspose) {
  std::mt19937_64 rng(28);
  for (int flag = 0; flag < 3; ++flag)
    for (int n : even_sizes_to(26))
      for (int L = 0; L <= n + 6; ++L) {
        const Vec x = random_vector(n, rng), h0 = random_vector(L, rng), h1 = random_vector(L, rng);
        const Vec expected = explicit_transpose(x, h0, h1, flag);
        const Vec y = literal(x, h0, h1, flag);
        for (int q = 0; q < n; ++q)
          ASSERT_NEAR(y[q], expected[q], 1e-12 * (1 + std::abs(expected[q])))
              << "n=" << n << " L=" << L << " flag=" << flag << " q=" << q;
      }
}

// The dot-product test at lengths where the matrix is too large to write.
TEST(TransposedSynthesis, DotProductOnLongLevels) {
  std::mt19937_64 rng(29);
  for (int flag = 0; flag < 3; ++flag)
    for (int n : {1024, 4098})
      for (int L : {1, 2, 5, 6, 8, 10, 13, 20, 64}) {
        const Vec x = random_vector(n, rng), c = random_vector(n, rng);
        const Vec h0 = random_vector(L, rng), h1 = random_vector(L, rng);
        Vec Sc(n);
        inv_wavelet_one_level_for_target(simd::best(), Sc.data(), c.data(), n, h0.data(),
                                         h1.data(), L, flag);
        const Vec y = literal(x, h0, h1, flag);
        ASSERT_NEAR(dot(y, c), dot(x, Sc), dot_tolerance(x, Sc) + dot_tolerance(y, c))
            << "n=" << n << " L=" << L << " flag=" << flag;
      }
}

void expect_fast_matches(const Vec& x, const Vec& h0, const Vec& h1, int flag) {
  const int n = static_cast<int>(x.size());
  const int L = static_cast<int>(h0.size());
  const Vec r0(h0.rbegin(), h0.rend()), r1(h1.rbegin(), h1.rend());
  const TransposedSynthesisFilters f{h0.data(), h1.data(), r0.data(), r1.data(), L, flag};
  const Vec expected = literal(x, h0, h1, flag);
  const std::int64_t h = n / 2;
  EXPECT_TRUE(each_target_matches(expected, [&](simd::Target t, double* y) {
    adj_inv_wavelet_one_level_split_for_target(t, y, y + h, x.data(), n, f);
  })) << "n=" << n << " L=" << L << " flag=" << flag;
  // The parts as threads take them: the edges, then the interior in three
  // ranges, the last first; a coefficient no part writes keeps the marker.
  const CoefficientRange interior = adj_inv_wavelet_one_level_interior(n, L, flag);
  ASSERT_TRUE(0 <= interior.begin && interior.begin <= interior.end && interior.end <= h)
      << "interior " << interior.begin << " … " << interior.end << " of " << h;
  const std::int64_t count = interior.end - interior.begin;
  EXPECT_TRUE(each_target_matches(expected, [&](simd::Target t, double* y) {
    adj_inv_wavelet_one_level_edges(y, y + h, x.data(), n, f);
    for (int k = 2; k >= 0; --k)
      adj_inv_wavelet_one_level_interior_for_target(t, y, y + h, x.data(), n, f,
                                                    interior.begin + count * k / 3,
                                                    interior.begin + count * (k + 1) / 3);
  })) << "parts n=" << n << " L=" << L << " flag=" << flag;
}

TEST(TransposedSynthesisFast, EverySizeFlagAndFilterLength) {
  std::mt19937_64 rng(30);
  std::vector<int> sizes = even_sizes_to(48);
  for (int n : {64, 130, 512, 1026}) sizes.push_back(n);
  for (int flag = 0; flag < 3; ++flag)
    for (int n : sizes)
      for (int L = 0; L <= std::min(n + 8, 40); ++L)
        expect_fast_matches(order_sensitive_vector(n, rng), order_sensitive_vector(L, rng),
                            order_sensitive_vector(L, rng), flag);
}

// Long filters on long levels, and infinities and NaNs where the windows and
// folds meet them.
TEST(TransposedSynthesisFast, LongFiltersAndNonFiniteValues) {
  std::mt19937_64 rng(31);
  for (int flag = 0; flag < 3; ++flag) {
    for (int L : {63, 64, 130, 301})
      expect_fast_matches(order_sensitive_vector(600, rng), order_sensitive_vector(L, rng),
                          order_sensitive_vector(L, rng), flag);
    for (int n : {8, 10, 256})
      for (int L : {2, 6, 7, 8})
        expect_fast_matches(with_non_finite(order_sensitive_vector(n, rng), n / 2 + 1),
                            order_sensitive_vector(L, rng), order_sensitive_vector(L, rng), flag);
  }
}

}  // namespace

}  // namespace waveletops
