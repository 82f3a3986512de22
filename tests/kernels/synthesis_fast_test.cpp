// The fast synthesis level against the literal loop, bit for bit, for both
// routines and every fold, on every instruction-set target this processor
// runs and on the fallback.
#include <limits>

#include "kernels/wavelet1d/adjmod_inverse_level.h"
#include "kernels/wavelet1d/analysis_level.h"
#include "reference/analysis_level.h"
#include "kernels/wavelet1d/synthesis_level.h"
#include "reference/synthesis_level.h"
#include "support/bit_identity.h"
#include "support/support.h"

namespace {

using namespace testing_support;

// Selector −1 stands for inv_wavelet_one_level (checked in place over one
// buffer too, unless that declines), any other value for the _gen routine
// with that selector. Returns whether the in-place form ran on every target
// (true for the _gen routine, which has none).
bool expect_identical(const Vec& c, const Vec& h0, const Vec& h1, int flag, int selector) {
  const int n = static_cast<int>(c.size());
  const int L = static_cast<int>(h0.size());
  const bool gen = selector >= 0;
  const Vec expected = marked_output(c.size(), [&](double* y) {
    if (gen)
      inv_wavelet_one_level_gen(y, c.data(), n, h0.data(), h1.data(), L, flag, selector);
    else
      inv_wavelet_one_level(y, c.data(), n, h0.data(), h1.data(), L, flag);
  });
  EXPECT_TRUE(each_target_matches(expected, [&](simd::Target t, double* y) {
    if (gen)
      inv_wavelet_one_level_gen_for_target(t, y, c.data(), n, h0.data(), h1.data(), L, flag,
                                           selector);
    else
      inv_wavelet_one_level_for_target(t, y, c.data(), n, h0.data(), h1.data(), L, flag);
  })) << " n=" << n << " L=" << L << " flag=" << flag << " selector=" << selector;
  if (gen) return true;
  const Vec a(c.begin(), c.begin() + n / 2), d(c.begin() + n / 2, c.begin() + 2 * (n / 2));
  EXPECT_TRUE(parts_match(
      expected, inv_wavelet_one_level_interior(n, L),
      [&](double* y) {
        inv_wavelet_one_level_edges(y, a.data(), d.data(), n, h0.data(), h1.data(), L, flag);
      },
      [&](simd::Target t, double* y, std::int64_t begin, std::int64_t end) {
        inv_wavelet_one_level_pairs_for_target(t, y, a.data(), d.data(), n, h0.data(), h1.data(),
                                               L, begin, end);
      }))
      << " parts n=" << n << " L=" << L << " flag=" << flag;
  bool in_place_ran = true;
  for (simd::Target t : runnable_targets()) {
    bool ran = false;
    EXPECT_TRUE(in_place_agrees(
        [&](double* buffer, const double* details) {
          return inv_wavelet_one_level_in_place_for_target(t, buffer, details, n, h0.data(),
                                                           h1.data(), L, flag);
        },
        c, expected, ran))
        << "in place " << simd::name(t) << " n=" << n << " L=" << L << " flag=" << flag;
    in_place_ran = in_place_ran && ran;
  }
  return in_place_ran;
}

// Selector 1 swaps the whole-point fold; 0 and 2 keep the usual one, and
// only flag 1 looks at the selector.
const int kSelectors[] = {-1, 0, 1, 2};

std::vector<int> selectors_for(int flag) {
  if (flag == 1) return {-1, 0, 1, 2};
  return {-1, 1};
}

// Every small even size and every filter length from 0 to well past the
// signal, where every term folds and every output is a boundary one.
TEST(InvWaveletOneLevelFast, EverySmallSizeAndFilterLength) {
  std::mt19937_64 rng(17);
  for (int n = 2; n <= 40; n += 2)
    for (int L = 0; L <= 2 * n + 9; ++L)
      for (int flag = 0; flag < 3; ++flag)
        for (int selector : kSelectors)
          expect_identical(order_sensitive_vector(n, rng), order_sensitive_vector(L, rng),
                           order_sensitive_vector(L, rng), flag, selector);
}

// Long signals cross many blocks of outputs; the filter lengths cover whole
// tap groups (8 terms per parity), partial ones and lengths beyond the
// signal. The in-place form runs in many chunks and never declines for
// filters of up to 40 taps.
TEST(InvWaveletOneLevelFast, LongSignals) {
  std::mt19937_64 rng(19);
  std::uniform_int_distribution<int> half(300, 1500);
  std::vector<int> sizes{1024, 1026, 4096, 65536 + 6};
  for (int r = 0; r < 6; ++r) sizes.push_back(2 * half(rng));
  for (int n : sizes) {
    std::uniform_int_distribution<int> length(1, 40);
    std::vector<int> lengths{1, 8, 17, 18};
    if (n < 5000) {
      for (int L : {2, 3, 15, 16, 33, 255, length(rng), length(rng)}) lengths.push_back(L);
    }
    if (n < 2000) {
      for (int L : {n - 1, n, n + 1, n + 8}) lengths.push_back(L);
    }
    for (int L : lengths)
      for (int flag = 0; flag < 3; ++flag)
        for (int selector : selectors_for(flag)) {
          const bool ran =
              expect_identical(order_sensitive_vector(n, rng), order_sensitive_vector(L, rng),
                               order_sensitive_vector(L, rng), flag, selector);
          if (L <= 40) {
            EXPECT_TRUE(ran) << "declined in place: n=" << n << " L=" << L;
          }
        }
  }
}

// Infinities and NaNs travel through the same sums in both forms.
TEST(InvWaveletOneLevelFast, NonFiniteValues) {
  std::mt19937_64 rng(23);
  for (int n : {64, 1002}) {
    const Vec c = with_non_finite(order_sensitive_vector(n, rng), n / 2 + 3);
    for (int L : {4, 8, 13})
      for (int flag = 0; flag < 3; ++flag)
        for (int selector : selectors_for(flag))
          expect_identical(c, order_sensitive_vector(L, rng), order_sensitive_vector(L, rng), flag,
                           selector);
  }
}

}  // namespace
