// The adjoint of one analysis level in each revision (spread and fold-back,
// tap lists, the Linux i386 revision) and the tap enumeration behind the
// tap lists.
#include <algorithm>
#include <cmath>
#include <set>

#include "gateway/host_memory.h"
#include "kernels/wavelet1d/adjmod_inverse_level.h"
#include "kernels/wavelet1d/adjoint_level.h"
#include "reference/adjoint_level.h"
#include "kernels/wavelet1d/analysis_level.h"
#include "reference/analysis_level.h"
#include "kernels/wavelet1d/filter_taps.h"
#include "kernels/wavelet1d/synthesis_level.h"
#include "reference/synthesis_level.h"
#include "kernels/wavelet1d/tap_list_adjoint.h"
#include "reference/tap_list_adjoint.h"
#include "support/support.h"

namespace {

using namespace testing_support;

using Adjoint = void (*)(double*, const double*, int, const double*, const double*, int, int,
                         const WorkMemory&);

struct Revision {
  const char* name;
  Adjoint adjoint;
};

const Revision kRevisions[] = {
    {"adyx_level", adyx_level::adj_wavelet_one_level},
    {"adyx_level_mod tap lists", adyx_level_mod::adj_wavelet_one_level},
};

Vec run(Adjoint adjoint, const Vec& c, const Vec& h0, const Vec& h1, int flag) {
  Vec y(c.size(), -99.0);
  adjoint(y.data(), c.data(), static_cast<int>(c.size()), h0.data(), h1.data(),
          static_cast<int>(h0.size()), flag, host_memory());
  EXPECT_EQ(ownhost::live_blocks(), 0u);
  return y;
}

Vec analysis(const Vec& x, const Vec& h0, const Vec& h1, int flag) {
  Vec y(x.size());
  wavelet_one_level_for_target(simd::best(), y.data(), x.data(), static_cast<int>(x.size()),
                               h0.data(), h1.data(), static_cast<int>(h0.size()), flag);
  return y;
}

struct Example {
  const char* what;
  Vec c, h0, h1;
  int flag;
  Vec expected;
};

TEST(AdjointOneLevel, Examples) {
  const Vec c8{1, 2, 3, 4, 5, 6, 7, 8};
  const Vec pick4_0{1, 0, 0, 0}, pick4_1{0, 0, 0, 1};
  const Vec ramp8{1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<Example> cases{
      {"Haar", {3, 7, 1, 1}, {1, 1}, {1, -1}, 0, {2, 4, 6, 8}},
      {"Haar", {3, 7, 1, 1}, {1, 1}, {1, -1}, 1, {2, 4, 6, 8}},
      {"Haar", {3, 7, 1, 1}, {1, 1}, {1, -1}, 2, {2, 4, 6, 8}},
      // a[q] lands at position 2q + 2, d[q] at 2q − 1.
      {"L = 4 pick", c8, pick4_0, pick4_1, 0, {4, 6, 1, 7, 2, 8, 3, 5}},
      {"L = 4 pick", c8, pick4_0, pick4_1, 1, {0, 11, 1, 7, 2, 8, 7, 0}},
      {"L = 4 pick", c8, pick4_0, pick4_1, 2, {5, 6, 1, 7, 2, 8, 3, 4}},
      // Odd length, aligned with the analysis: a[q] lands at 2q − 1, d[q]
      // at 2q + 1 (one position further right would fill the even samples).
      {"L = 3 pick", c8, {0, 0, 1}, {1, 0, 0}, 0, {0, 7, 0, 9, 0, 11, 0, 9}},
      {"L = 3 pick", c8, {0, 0, 1}, {1, 0, 0}, 1, {0, 8, 0, 9, 0, 11, 0, 8}},
      {"L = 3 pick", c8, {0, 0, 1}, {1, 0, 0}, 2, {1, 7, 0, 9, 0, 11, 0, 8}},
      {"filter longer than the signal", {1, 0}, ramp8, Vec(8, 0.0), 0, {16, 20}},
      {"filter longer than the signal", {1, 0}, ramp8, Vec(8, 0.0), 1, {16, 20}},
      {"filter longer than the signal", {1, 0}, ramp8, Vec(8, 0.0), 2, {14, 22}},
      {"L = 0", c8, {}, {}, 1, Vec(8, 0.0)},
  };
  for (const auto& r : kRevisions) {
    for (const auto& c : cases) {
      EXPECT_EQ(run(r.adjoint, c.c, c.h0, c.h1, c.flag), c.expected)
          << r.name << ": " << c.what << ", flag " << c.flag;
    }
  }
}

// <adj(w), x> = <w, F x> for every revision, size, length and flag: the
// adjoint is the exact transpose of the analysis, odd lengths included.
TEST(AdjointOneLevel, IsTheTransposeOfTheAnalysis) {
  std::mt19937_64 rng(11);
  for (int n = 2; n <= 256; n *= 2) {
    for (int L = 0; L <= n + 5; ++L) {
      for (int flag = 0; flag < 3; ++flag) {
        const Vec x = random_vector(n, rng), w = random_vector(n, rng);
        const Vec h0 = random_vector(L, rng), h1 = random_vector(L, rng);
        const Vec Fx = analysis(x, h0, h1, flag);
        for (const auto& r : kRevisions) {
          const Vec y = run(r.adjoint, w, h0, h1, flag);
          ASSERT_NEAR(dot(y, x), dot(w, Fx), dot_tolerance(w, Fx) + dot_tolerance(y, x))
              << r.name << " n=" << n << " L=" << L << " flag=" << flag;
        }
      }
    }
  }
}

// The tap-list revision and the spread agree entry by entry, also with
// filters several times longer than the signal.
TEST(AdjointOneLevel, RevisionsAgree) {
  std::mt19937_64 rng(12);
  for (int n = 2; n <= 256; n *= 2) {
    for (int L = 0; L <= std::min(3 * n + 3, n + 40); ++L) {
      for (int flag = 1; flag < 3; ++flag) {
        const Vec w = random_vector(n, rng), h0 = random_vector(L, rng), h1 = random_vector(L, rng);
        const Vec spread = run(adyx_level::adj_wavelet_one_level, w, h0, h1, flag);
        const Vec listed = run(adyx_level_mod::adj_wavelet_one_level, w, h0, h1, flag);
        for (int i = 0; i < n; ++i)
          ASSERT_NEAR(listed[i], spread[i], 1e-12 * (L + 1))
              << "n=" << n << " L=" << L << " flag=" << flag << " i=" << i;
      }
    }
  }
}

// Lengths no plug-in passes: odd n is the transpose of the analysis's 2h
// outputs (the last coefficient is never read), n = 1 gives a zero.
TEST(AdjointOneLevel, OddAndSingleLengths) {
  std::mt19937_64 rng(13);
  for (int n : {1, 3, 5, 7, 9}) {
    for (int L = 0; L <= 12; ++L) {
      for (int flag = 0; flag < 3; ++flag) {
        const Vec x = random_vector(n, rng), h0 = random_vector(L, rng), h1 = random_vector(L, rng);
        Vec w = random_vector(n, rng);
        Vec Fx = analysis(x, h0, h1, flag);
        Fx[n - 1] = 0.0;  // the entry the analysis leaves alone
        for (const auto& r : kRevisions) {
          const Vec y = run(r.adjoint, w, h0, h1, flag);
          ASSERT_NEAR(dot(y, x), dot(w, Fx), dot_tolerance(w, Fx) + dot_tolerance(y, x) + 1e-14)
              << r.name << " n=" << n << " L=" << L << " flag=" << flag;
        }
      }
    }
  }
}

// ---- filter_taps -------------------------------------------------------

std::vector<int> taps_of(int H, int n, int i, int k, int flag) {
  std::vector<int> list(std::max(H, 1), -1);
  list.resize(filter_taps(list.data(), H, n, i, k, flag));
  return list;
}

struct TapCase {
  int H, n, i, k, flag;
  std::vector<int> expected;
};

TEST(FilterTaps, Lists) {
  const std::vector<TapCase> cases{
      {2, 8, 0, 0, 1, {2}},
      {2, 8, 1, 0, 1, {1, 3}},
      {2, 8, 0, 0, 2, {2, 3}},
      {2, 8, 7, 6, 1, {1}},
      {2, 8, 7, 6, 2, {1, 0}},
      // A window longer than the signal wraps several times.
      {4, 2, 0, 0, 1, {4, 2, 0, 6}},
      {4, 2, 1, 0, 1, {3, 5, 1, 7}},
      {4, 2, 0, 0, 2, {4, 5, 0, 1}},
      {4, 2, 1, 0, 2, {3, 6, 7, 2}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(taps_of(c.H, c.n, c.i, c.k, c.flag), c.expected)
        << "H=" << c.H << " n=" << c.n << " i=" << c.i << " k=" << c.k << " flag=" << c.flag;
  }
}

// Every list holds exactly the taps whose position folds onto sample i, once
// each, and fits the room filter_tap_room gives it: H entries for an even
// filter, one more for an odd one, whose taps run up to 2H.
TEST(FilterTaps, ListsExactlyTheTapsThatFoldOntoTheSample) {
  for (int n = 2; n <= 32; n += 2) {
    for (int L = 0; L <= 3 * n + 3; ++L) {
      const int H = L / 2;
      const int room = filter_tap_room(L);
      ASSERT_EQ(room, (L + 1) / 2);
      for (int flag = 1; flag < 3; ++flag) {
        for (int i = 0; i < n; ++i) {
          for (int k = 0; k <= n - 2; k += 2) {
            std::vector<int> list(room + 4, -7);  // the tail must stay untouched
            const int count = filter_taps(list.data(), H, n, i, k, flag, L);
            ASSERT_LE(count, room);
            if (L % 2 == 0) {
              ASSERT_LE(count, H);
            }
            for (int e = count; e < room + 4; ++e) ASSERT_EQ(list[e], -7);
            std::set<int> expected;
            for (int t = 0; t < L; ++t)
              if (reference_extension(k + H - t, n, flag) == i) expected.insert(t);
            const std::set<int> got(list.begin(), list.begin() + count);
            ASSERT_EQ(got.size(), static_cast<std::size_t>(count)) << "a tap listed twice";
            ASSERT_EQ(got, expected) << "n=" << n << " L=" << L << " flag=" << flag << " i=" << i
                                     << " k=" << k;
          }
        }
      }
    }
  }
}

// Arguments outside the contract (samples and pairs far off the signal, a
// single sample) still never write past the room.
TEST(FilterTaps, NeverWritesPastItsRoom) {
  for (int L : {1, 2, 5, 8}) {
    const int room = filter_tap_room(L);
    for (int n : {1, 2, 3, 8}) {
      for (int i : {-9, 0, 5, 40}) {
        for (int k : {-7, 0, 3, 50}) {
          for (int flag = 0; flag < 3; ++flag) {
            std::vector<int> list(room + 4, -7);
            const int count = filter_taps(list.data(), L / 2, n, i, k, flag, L);
            ASSERT_LE(count, room);
            for (int e = room; e < room + 4; ++e) ASSERT_EQ(list[e], -7);
          }
        }
      }
    }
  }
}

}  // namespace
