// The fast adjoint levels (spread and fold-back, tap lists) against their
// literal loops, bit for bit, on every instruction-set target this processor
// runs and on the fallback.
#include <limits>
#include <string>
#include <vector>

#include "gateway/host_memory.h"
#include "kernels/wavelet1d/adjoint_level.h"
#include "reference/adjoint_level.h"
#include "kernels/wavelet1d/tap_list_adjoint.h"
#include "reference/tap_list_adjoint.h"
#include "support/bit_identity.h"
#include "support/support.h"

namespace {

using namespace testing_support;

// Every form with the work memory last; the spread's fast forms need none.
using Level = void (*)(double*, const double*, int, const double*, const double*, int, int,
                       const WorkMemory&);
using TargetLevel = void (*)(simd::Target, double*, const double*, int, const double*,
                             const double*, int, int, const WorkMemory&);
using SplitLevel = void (*)(simd::Target, double*, const double*, const double*, int, const double*,
                            const double*, int, int, const WorkMemory&);
using InPlaceLevel = bool (*)(simd::Target, double*, const double*, int, const double*,
                              const double*, int, int, const WorkMemory&);

// The parts of the split form (level_parts.h).
using InteriorOf = level_parts::Interior (*)(int, int, int);
using Edges = void (*)(double*, const double*, const double*, int, const double*, const double*,
                       int, int, const WorkMemory&);
using Pairs = void (*)(simd::Target, double*, const double*, const double*, int, const double*,
                       const double*, int, int, std::int64_t, std::int64_t);

struct Kernel {
  const char* name;
  Level reference;
  TargetLevel for_target;
  SplitLevel split_for_target;
  InPlaceLevel in_place_for_target;
  InteriorOf interior;
  Edges edges;
  Pairs pairs;
};

const Kernel kKernels[] = {
    {"adyx_level", adyx_level::adj_wavelet_one_level,
     [](simd::Target t, double* y, const double* c, int n, const double* h0, const double* h1,
        int L, int flag, const WorkMemory&) {
       adyx_level::adj_wavelet_one_level_for_target(t, y, c, n, h0, h1, L, flag);
     },
     [](simd::Target t, double* y, const double* a, const double* d, int n, const double* h0,
        const double* h1, int L, int flag, const WorkMemory&) {
       adyx_level::adj_wavelet_one_level_split_for_target(t, y, a, d, n, h0, h1, L, flag);
     },
     [](simd::Target t, double* buffer, const double* d, int n, const double* h0, const double* h1,
        int L, int flag, const WorkMemory&) {
       return adyx_level::adj_wavelet_one_level_in_place_for_target(t, buffer, d, n, h0, h1, L,
                                                                    flag);
     },
     [](int n, int L, int) { return adyx_level::adj_wavelet_one_level_interior(n, L); },
     [](double* y, const double* a, const double* d, int n, const double* h0, const double* h1,
        int L, int flag, const WorkMemory&) {
       adyx_level::adj_wavelet_one_level_edges(y, a, d, n, h0, h1, L, flag);
     },
     [](simd::Target t, double* y, const double* a, const double* d, int n, const double* h0,
        const double* h1, int L, int, std::int64_t begin, std::int64_t end) {
       adyx_level::adj_wavelet_one_level_pairs_for_target(t, y, a, d, n, h0, h1, L, begin, end);
     }},
    {"adyx_level_mod", adyx_level_mod::adj_wavelet_one_level,
     adyx_level_mod::adj_wavelet_one_level_for_target,
     adyx_level_mod::adj_wavelet_one_level_split_for_target,
     adyx_level_mod::adj_wavelet_one_level_in_place_for_target,
     adyx_level_mod::adj_wavelet_one_level_interior, adyx_level_mod::adj_wavelet_one_level_edges,
     adyx_level_mod::adj_wavelet_one_level_pairs_for_target},
};

// Runs the literal loop, the fast form on every target (also with the two
// halves of the coefficients in buffers of their own, and in place over one
// buffer, unless it declines), each into an output prefilled with a marker, and compares all bits.
// Returns whether the in-place form ran on every target.
bool expect_identical(const Kernel& k, const Vec& c, const Vec& h0, const Vec& h1, int flag) {
  const int n = static_cast<int>(c.size());
  const int L = static_cast<int>(h0.size());
  const Vec expected = marked_output(c.size(), [&](double* y) {
    k.reference(y, c.data(), n, h0.data(), h1.data(), L, flag, host_memory());
  });
  EXPECT_TRUE(each_target_matches(expected, [&](simd::Target t, double* y) {
    k.for_target(t, y, c.data(), n, h0.data(), h1.data(), L, flag, host_memory());
  })) << " " << k.name << " n=" << n << " L=" << L << " flag=" << flag;
  const Vec a(c.begin(), c.begin() + n / 2), d(c.begin() + n / 2, c.begin() + 2 * (n / 2));
  EXPECT_TRUE(each_target_matches(expected, [&](simd::Target t, double* y) {
    k.split_for_target(t, y, a.data(), d.data(), n, h0.data(), h1.data(), L, flag, host_memory());
  })) << " " << k.name << " split n=" << n << " L=" << L << " flag=" << flag;
  EXPECT_TRUE(parts_match(
      expected, k.interior(n, L, flag),
      [&](double* y) {
        k.edges(y, a.data(), d.data(), n, h0.data(), h1.data(), L, flag, host_memory());
      },
      [&](simd::Target t, double* y, std::int64_t begin, std::int64_t end) {
        k.pairs(t, y, a.data(), d.data(), n, h0.data(), h1.data(), L, flag, begin, end);
      }))
      << " " << k.name << " parts n=" << n << " L=" << L << " flag=" << flag;
  bool in_place_ran = true;
  for (simd::Target t : runnable_targets()) {
    bool ran = false;
    EXPECT_TRUE(in_place_agrees(
        [&](double* buffer, const double* details) {
          return k.in_place_for_target(t, buffer, details, n, h0.data(), h1.data(), L, flag,
                                       host_memory());
        },
        c, expected, ran))
        << k.name << " in place " << simd::name(t) << " n=" << n << " L=" << L << " flag=" << flag;
    in_place_ran = in_place_ran && ran;
  }
  EXPECT_EQ(ownhost::live_blocks(), 0u);
  return in_place_ran;
}

bool expect_identical_all(const Vec& c, const Vec& h0, const Vec& h1, int flag) {
  bool in_place_ran = true;
  for (const Kernel& k : kKernels) in_place_ran = expect_identical(k, c, h0, h1, flag) && in_place_ran;
  return in_place_ran;
}

// The filter lengths worth trying on n samples: all of them up to past the
// signal for short signals; for long ones the short filters, the lengths
// where the interior shrinks to nothing, and lengths beyond the signal.
std::vector<int> lengths_for(int n) {
  std::vector<int> lengths;
  if (n <= 130) {
    for (int L = 0; L <= n + 9; ++L) lengths.push_back(L);
    return lengths;
  }
  for (int L = 0; L <= 40; ++L) lengths.push_back(L);
  for (int L : {63, 64, 65, n / 2 - 5, n / 2 - 4, n / 2 - 3, n / 2 - 2, n / 2 - 1, n / 2,
                n - 1, n, n + 1, n + 9})
    lengths.push_back(L);
  return lengths;
}

// Every even size up to 70, the powers of two to 512 and a few other even
// sizes, with every filter length from 0 to past the signal, odd ones
// included, and every flag.
TEST(AdjointFast, EverySizeFilterLengthAndFlag) {
  std::mt19937_64 rng(21);
  std::vector<int> sizes;
  for (int n = 2; n <= 70; n += 2) sizes.push_back(n);
  for (int n : {128, 130, 254, 256, 258, 512, 1000}) sizes.push_back(n);
  for (int n : sizes)
    for (int L : lengths_for(n))
      for (int flag = 0; flag < 3; ++flag)
        expect_identical_all(order_sensitive_vector(n, rng), order_sensitive_vector(L, rng),
                             order_sensitive_vector(L, rng), flag);
}

// Long signals run many blocks of pairs, for the short-filter loops and the
// grouped taps of longer filters, and the in-place form many chunks; with
// these filters it never has to decline.
TEST(AdjointFast, LongSignals) {
  std::mt19937_64 rng(22);
  for (int n : {4096, 65536 + 6}) {
    for (int L : {1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 18, 24, 31, 33, 64}) {
      for (int flag = 0; flag < 3; ++flag)
        EXPECT_TRUE(expect_identical_all(order_sensitive_vector(n, rng),
                                         order_sensitive_vector(L, rng),
                                         order_sensitive_vector(L, rng), flag))
            << "declined in place: n=" << n << " L=" << L << " flag=" << flag;
    }
  }
}

// Lengths no plug-in passes (odd, or one sample) go through the literal form.
TEST(AdjointFast, OddAndSingleLengths) {
  std::mt19937_64 rng(23);
  for (int n : {1, 3, 5, 9, 33})
    for (int L : {0, 1, 2, 3, 4, 8, 40})
      for (int flag = 0; flag < 3; ++flag)
        expect_identical_all(order_sensitive_vector(n, rng), order_sensitive_vector(L, rng),
                             order_sensitive_vector(L, rng), flag);
}

// Infinities and NaNs travel through the same sums in both forms.
TEST(AdjointFast, NonFiniteValues) {
  std::mt19937_64 rng(24);
  for (int n : {64, 1002}) {
    const Vec c = with_non_finite(order_sensitive_vector(n, rng), n / 2 + 3);
    for (int L : {4, 8, 13, 20})
      for (int flag = 0; flag < 3; ++flag)
        expect_identical_all(c, order_sensitive_vector(L, rng), order_sensitive_vector(L, rng),
                             flag);
  }
}

}  // namespace
