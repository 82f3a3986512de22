// The fast restricted products against their literal loops, bit for bit, on
// every instruction-set target this processor runs and on the fallback; and
// the two conversions of a list entry into a column.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "kernels/restricted_product/restricted_product.h"
#include "reference/restricted_product.h"
#include "kernels/simd/simd_dispatch.h"
#include "support/bit_identity.h"
#include "support/support.h"

namespace {

using namespace testing_support;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Equal bit for bit, NaN payloads and signs included: unlike same_bits, no
// NaN matches another with other bits.
::testing::AssertionResult all_bits_equal(const Vec& a, const Vec& b) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(&a[i], &b[i], sizeof(double)) != 0)
      return ::testing::AssertionFailure() << "entry " << i << ": " << std::hexfloat << a[i]
                                           << " vs " << b[i];
  return ::testing::AssertionSuccess();
}

// A list of K entries for an M×N matrix, repeats and fractions included, each
// addressing a column under the conversion of the flag.
Vec random_list(int K, int M, int N, int flag, std::mt19937_64& rng) {
  std::uniform_int_distribution<int> column(1, N);
  std::uniform_real_distribution<double> fraction(0.0, 1.0);
  std::uniform_int_distribution<int> pick(0, 3);
  Vec gamma;
  while (static_cast<int>(gamma.size()) < K) {
    double g = column(rng);
    if (pick(rng) == 0) g += flag == 0 ? fraction(rng) : fraction(rng) * (N - g);
    if (!gamma.empty() && pick(rng) == 0) g = gamma.back();  // a repeat
    const bool valid = flag == 0 ? restricted_plain_column(g, N) >= 0
                                 : restricted_transposed_offset(g, M, N) >= 0;
    if (valid) gamma.push_back(g);
  }
  return gamma;
}

// The literal loop and each target, each into an output
// prefilled with a marker that runs past the result: the entries beyond it
// must keep it.
void expect_identical(const Vec& A, int M, int N, const Vec& x, const Vec& gamma, int flag) {
  const int K = static_cast<int>(gamma.size());
  const std::size_t used = flag == 0 ? static_cast<std::size_t>(M) : gamma.size();
  const std::size_t guard = 9;
  const double* g = gamma.empty() ? nullptr : gamma.data();
  using Product = void (*)(double*, const double*, const double*, const double*, int, int, int);
  using TargetProduct = void (*)(simd::Target, double*, const double*, const double*,
                                 const double*, int, int, int);
  const Product reference = flag == 0 ? restricted_product : restricted_transposed_product;
  const TargetProduct on_target =
      flag == 0 ? restricted_product_for_target : restricted_transposed_product_for_target;

  const Vec expected = marked_output(used + guard, [&](double* y) { reference(y, A.data(), x.data(), g, M, N, K); });
  ASSERT_TRUE(keeps_marker_from(expected, used));
  ASSERT_TRUE(each_target_matches(
      expected, [&](simd::Target t, double* y) { on_target(t, y, A.data(), x.data(), g, M, N, K); },
      all_bits_equal));
}

// Row counts around the vector widths and the row blocks, list lengths around
// the sweeps of 8, 4, 2 and 1 columns, both products.
TEST(RestrictedProductFast, SizesListsAndFlags) {
  std::mt19937_64 rng(29);
  std::uniform_int_distribution<int> any_rows(1, 5000);
  std::uniform_int_distribution<int> any_length(0, 300);
  std::vector<int> rows{0, 1, 2, 3, 5, 7, 8, 9, 17, 100, 2047, 2048, 2049, 4097, any_rows(rng),
                        any_rows(rng)};
  std::vector<int> lengths{0, 1, 2, 3, 5, 7, 8, 9, 12, 15, 16, 17, 31, any_length(rng), 300};
  for (int M : rows) {
    const int N = 1 + static_cast<int>(rng() % 40);
    const Vec A = order_sensitive_vector(static_cast<std::size_t>(M) * N, rng);
    for (int flag = 0; flag < 2; ++flag) {
      const Vec x = order_sensitive_vector(flag == 0 ? N : M, rng);
      for (int K : lengths) {
        SCOPED_TRACE("M=" + std::to_string(M) + " N=" + std::to_string(N) +
                     " K=" + std::to_string(K) + " flag=" + std::to_string(flag));
        expect_identical(A, M, N, x, random_list(K, M, N, flag, rng), flag);
      }
    }
  }
}

// An empty matrix: the plain product has no rows, the transposed one K dot
// products over no rows, each 0.
TEST(RestrictedProductFast, NoRows) {
  const Vec A, x;
  for (int N : {0, 3}) {
    // Entries must name columns under both flags: a matrix without columns
    // takes only the empty list.
    const Vec gamma = N > 0 ? Vec(5, 1.0) : Vec{};
    expect_identical(A, 0, N, x, gamma, 1);
    expect_identical(A, 0, N, Vec(static_cast<std::size_t>(N), 2.0), gamma, 0);
  }
}

// Infinities and NaNs in A and x reach the same sums in both forms; each
// output is one chain of additions, so which NaN it ends with is fixed.
TEST(RestrictedProductFast, NonFiniteValues) {
  std::mt19937_64 rng(31);
  const int M = 300;
  const int N = 20;
  Vec A = order_sensitive_vector(M * N, rng);
  A[5] = kInf;
  A[M + 7] = -kInf;
  A[3 * M + 11] = kNaN;
  for (int flag = 0; flag < 2; ++flag) {
    Vec x = order_sensitive_vector(flag == 0 ? N : M, rng);
    x[2] = kInf;
    expect_identical(A, M, N, x, random_list(40, M, N, flag, rng), flag);
  }
}

TEST(RestrictedProductConversions, PlainColumn) {
  struct Case {
    double g;
    int N;
    std::int64_t column;
  };
  const std::vector<Case> cases{
      {1, 4, 0},     {4, 4, 3},       {4.99, 4, 3},     {0.5, 4, 0},   {2.7, 4, 1},
      {5, 4, -1},    {0, 4, -1},      {-0.5, 4, -1},    {kNaN, 4, -1}, {kInf, 4, -1},
      {-kInf, 4, -1}, {1e300, 4, -1},
      // A matrix without columns has none, also for an entry in (0, 1).
      {0.5, 0, -1},  {1, 0, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(restricted_plain_column(c.g, c.N), c.column) << c.g << " N=" << c.N;
}

TEST(RestrictedProductConversions, TransposedOffset) {
  struct Case {
    double g;
    int M, N;
    std::int64_t offset;
  };
  const std::vector<Case> cases{
      // Truncation toward zero: −0.4 starts at 0, −1 is outside.
      {1, 4, 3, 0},    {3, 4, 3, 8},     {2.5, 4, 3, 6},  {2.75, 4, 3, 7}, {3.25, 4, 3, -1},
      {0.9, 4, 3, 0},  {0.75, 4, 3, -1},  {4, 4, 3, -1},   {kNaN, 4, 3, -1}, {kInf, 4, 3, -1},
      // No rows: the M = 0 elements lie at offset 0, for an entry that names
      // a column as the plain product's does (trunc(g − 1) in 0 … N − 1).
      {1, 0, 3, 0},    {3.5, 0, 3, 0},   {0.5, 0, 3, 0},  {4, 0, 3, -1},  {7, 0, 3, -1},
      {-5, 0, 3, -1},  {0, 0, 3, -1},    {1e6, 0, 3, -1}, {kNaN, 0, 3, -1}, {kInf, 0, 3, -1},
      {1, 0, 0, -1},
      // No columns: nothing to address unless there are no rows either.
      {1, 4, 0, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(restricted_transposed_offset(c.g, c.M, c.N), c.offset)
        << c.g << " M=" << c.M << " N=" << c.N;
}

}  // namespace
