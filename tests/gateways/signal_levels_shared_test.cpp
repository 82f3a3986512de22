// The 1-D drivers on several threads, on every target this processor runs,
// against the plug-ins' builds over the literal levels, bit for bit. A call
// whose finest level is worth sharing writes each level apart from what the
// level reads and shares every level down to a fewest size among all its threads, the
// coarser levels on the calling thread: lengths just under and over the
// length where a call takes a second thread, lengths whose coarser levels
// cross the fewest shared size (one just at it), an odd factor, every flag,
// filter lengths from 1 to 20 and J up to the most each length allows.
#include <string>
#include <vector>

#include "gateway/threads.h"
#include "gateways/driver_identity.h"

namespace waveletops {

namespace {

using namespace testing_support;

// A share of the thread rule (kernels/parallel/thread_rule.h) small enough
// that these lengths take the paths of long signals: every driver shared
// from 2^14 samples.
constexpr std::int64_t kSignalShare = std::int64_t{1} << 13;

void run_shared_driver(const std::string& plugin, simd::Target t, double* y, const Image& x,
                       const Vec& h0, const Vec& h1, int J, int flag, const parallel::Workers& w) {
  const int L = static_cast<int>(h0.size());
  const WorkMemory& m = test_memory();
  const int n = x.rows;
  if (plugin == "dyx")
    wavelet_multi_level_for_target(t, y, x.v.data(), n, h0.data(), h1.data(), L, J, flag, m, w);
  else if (plugin == "idyx")
    inv_wavelet_multi_level_for_target(t, y, x.v.data(), n, h0.data(), h1.data(), L, J, flag, m,
                                       w);
  else if (plugin == "adyx")
    adj_wavelet_multi_level_for_target(t, y, x.v.data(), n, h0.data(), h1.data(), L, J, flag,
                                       kAdyxRevision, m, w);
  else
    adj_inv_wavelet_multi_level_for_target(t, y, x.v.data(), n, h0.data(), h1.data(), L, J, flag,
                                           m, w);
}

void expect_literal_at_every_count(const std::string& plugin, const Image& x, const Vec& h0,
                                   const Vec& h1, int J, int flag) {
  const WaveletArgs args = image_args(x, h0, h1, J, flag);
  const Vec expected = expect_ok(call(plugin + "_reference", args.list()));
  for (simd::Target target : runnable_targets())
    for (int threads : {2, 3, available_cores() + 1}) {
      Vec y(x.v.size(), -1.0);
      parallel::Workers workers{threads};
      workers.share = kSignalShare;
      run_shared_driver(plugin, target, y.data(), x, h0, h1, J, flag, workers);
      ASSERT_TRUE(same_bits(y, expected))
          << plugin << " n=" << x.rows << " L=" << h0.size() << " J=" << J << " flag=" << flag
          << " threads=" << threads << " " << simd::name(target);
    }
}

bool takes_length(const std::string& plugin, int n, int J) {
  const bool powers_of_two_only = plugin == "adyx" || (plugin == "idyx" && kIdyxPowersOfTwoOnly);
  return n % (1 << J) == 0 && (!powers_of_two_only || (n & (n - 1)) == 0);
}

TEST(SignalLevelsShared, MatchTheLiteralLevels) {
  std::mt19937_64 rng(229);
  // 2^14 − 64: one thread; 2^14: the first shared call; 2^14 + 1024
  // (17 · 2^10): shared, its level of 8704 with just over the fewest shared
  // pairs; 2^17: levels crossing the fewest shared size. J = 2 … 6 lay the
  // regions out where they are fewest (a scratch of n/2, 3n/4, 7n/8, 15n/16,
  // then the first region in y or in the spent part of the scratch).
  struct Sizes {
    std::vector<int> n, L;
  };
  const std::vector<Sizes> table{
      {{(1 << 14) - 64, 1 << 14, (1 << 14) + 1024}, {1, 2, 3, 8, 9, 20}},
      {{1 << 17}, {1, 8, 9}},
  };
  for (const char* plugin : {"dyx", "idyx", "adyx", "aidyx"})
    for (const Sizes& sizes : table)
      for (int n : sizes.n)
        for (int L : sizes.L)
          for (int J : {1, 2, 3, 4, 5, 6, dyadic_count(n)})
            for (int flag = 0; flag < 3; ++flag) {
              if (!takes_length(plugin, n, J)) continue;
              expect_literal_at_every_count(plugin, order_sensitive_image(n, 1, rng),
                                            order_sensitive_vector(L, rng),
                                            order_sensitive_vector(L, rng), J, flag);
            }
}

// Every filter length from 1 to 20 on a call shared by every driver, at the
// most levels.
TEST(SignalLevelsShared, EveryShortFilterAtTheMostLevels) {
  std::mt19937_64 rng(233);
  const int n = 1 << 17;
  for (const char* plugin : {"dyx", "idyx", "adyx", "aidyx"})
    for (int L = 1; L <= 20; ++L)
      for (int flag = 0; flag < 3; ++flag)
        expect_literal_at_every_count(plugin, order_sensitive_image(n, 1, rng),
                                      order_sensitive_vector(L, rng),
                                      order_sensitive_vector(L, rng), dyadic_count(n), flag);
}

}  // namespace

}  // namespace waveletops
