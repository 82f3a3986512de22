// Threads the user asks for (WAVELET_TOOLBOX_THREADS) change no result: every
// plug-in's fast driver (or shared kernel) at 2, 3 and every core of this
// machine against one thread, bit for bit, over sizes just under and over
// the size where a second thread starts, filter lengths, flags and J; then
// the plug-ins through our own host with the variable set by setenv, against
// the same calls with it unset; the pool's helpers across loads of a
// plug-in and in children made by fork(); and how the variable is read.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <unistd.h>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#include "drivers/drivers.h"
#include "support/environment.h"
#include "support/profile_builds.h"
#include "gateway/threads.h"
#include "gateways/driver_identity.h"
#include "kernels/noiselet/noiselet.h"
#include "kernels/parallel/thread_rule.h"
#include "kernels/restricted_product/restricted_product.h"

namespace waveletops {

namespace {

using namespace testing_support;
using ownhost::make_column;
using ownhost::make_real;
using ownhost::make_scalar;

// The rule (kernels/parallel/thread_rule.h) shares a step from four shares
// of the values it reads and writes, a share being four core caches: here
// the shares are small, so that data of a few hundred kilobytes take the
// paths of the largest. 1-D: dyx's and aidyx's levels shared from 2^15
// samples, idyx's and adyx's levels out of place from n = 2^16; images,
// tarvex and colmul: from 2^16 elements (an image's levels then down to
// 2^12).
constexpr std::int64_t kSignalShare = std::int64_t{1} << 13;
constexpr std::int64_t kShare = std::int64_t{1} << 15;

parallel::Workers sharing(int threads, std::int64_t share = kShare) {
  parallel::Workers w{threads};
  w.share = share;
  return w;
}

std::vector<int> thread_counts() {
  std::vector<int> counts{2, 3};
  const int cores = available_cores();
  if (cores > 3) counts.push_back(cores);
  // More threads than cores: the drivers take what they are given.
  counts.push_back(cores + 2);
  return counts;
}

void run_driver(const std::string& plugin, double* y, const Image& x, const Vec& h0,
                const Vec& h1, int J, int flag, const parallel::Workers& w) {
  const int L = static_cast<int>(h0.size());
  const WorkMemory& m = test_memory();
  const simd::Target t = simd::best();
  if (plugin == "dyx")
    wavelet_multi_level_for_target(t, y, x.v.data(), x.rows, h0.data(), h1.data(), L, J, flag, m, w);
  else if (plugin == "idyx")
    inv_wavelet_multi_level_for_target(t, y, x.v.data(), x.rows, h0.data(), h1.data(), L, J, flag,
                                       m, w);
  else if (plugin == "adyx")
    adj_wavelet_multi_level_for_target(t, y, x.v.data(), x.rows, h0.data(), h1.data(), L, J, flag,
                                       kAdyxRevision, m, w);
  else if (plugin == "adyx_spread")
    adj_wavelet_multi_level_for_target(t, y, x.v.data(), x.rows, h0.data(), h1.data(), L, J, flag,
                                       AdjointRevision::kSpread, m, w);
  else if (plugin == "aidyx")
    adj_inv_wavelet_multi_level_for_target(t, y, x.v.data(), x.rows, h0.data(), h1.data(), L, J,
                                           flag, m, w);
  else if (plugin == "dyx2")
    wavelet_multi_level2D_for_target(t, y, x.v.data(), x.rows, x.cols, h0.data(), h1.data(), L, J,
                                     flag, m, w);
  else if (plugin == "idyx2")
    inv_wavelet_multi_level2D_for_target(t, y, x.v.data(), x.rows, x.cols, h0.data(), h1.data(), L,
                                         J, flag, m, w);
  else if (plugin == "aidyx2")
    adj_inv_wavelet_multi_level2D_for_target(t, y, x.v.data(), x.rows, x.cols, h0.data(),
                                             h1.data(), L, J, flag, m, w);
  else
    adj_wavelet_multi_level2D_for_target(t, y, x.v.data(), x.rows, x.cols, h0.data(), h1.data(), L,
                                         J, flag, m, w);
}

void expect_same_at_every_count(const std::string& plugin, const Image& x, const Vec& h0,
                                const Vec& h1, int J, int flag) {
  Vec one(x.v.size());
  run_driver(plugin, one.data(), x, h0, h1, J, flag, {1});
  for (int threads : thread_counts()) {
    Vec y(x.v.size(), -1.0);
    run_driver(plugin, y.data(), x, h0, h1, J, flag,
               sharing(threads, x.cols == 1 ? kSignalShare : kShare));
    ASSERT_TRUE(same_bits(y, one)) << plugin << " " << x.rows << "x" << x.cols
                                   << " L=" << h0.size() << " J=" << J << " flag=" << flag
                                   << " threads=" << threads;
  }
}

// An image is shared from 2^16 elements on (kShare), its levels then down to
// blocks of 2^12 elements (a sixteenth of the share, for the data the
// threads have just written): 256² and an image just under it, then sizes
// whose finer levels fall under that one by one, tall and wide, with strips
// that do not divide the rows.
TEST(Threads, ImageDriversMatchOneThread) {
  std::mt19937_64 rng(211);
  struct Size {
    int M, N;
  };
  const std::vector<Size> sizes{{8, 8}, {248, 256}, {256, 256}, {264, 256},
                                {1024, 96}, {72, 1024}, {520, 392}};
  for (const char* plugin : {"dyx2", "idyx2", "adyx2", "aidyx2"})
    for (const Size& s : sizes)
      for (int L : {1, 4, 8, 9, 20})
        for (int flag = 0; flag < 3; ++flag)
          for (int J : {1, 3})
            expect_same_at_every_count(plugin, order_sensitive_image(s.M, s.N, rng),
                                       order_sensitive_vector(L, rng),
                                       order_sensitive_vector(L, rng), J, flag);
}

// Every J of an image whose first finer level is still over the threshold
// (its column pass walks cycles on several threads), and the longest filters.
TEST(Threads, ImageDriversEveryLevelCount) {
  std::mt19937_64 rng(223);
  for (const char* plugin : {"dyx2", "idyx2", "adyx2", "aidyx2"})
    for (int J = 0; J <= 6; ++J)
      for (int L : {0, 3, 8, 40})
        expect_same_at_every_count(plugin, order_sensitive_image(768, 512, rng),
                                   order_sensitive_vector(L, rng), order_sensitive_vector(L, rng),
                                   J, J % 3);
}

// With kSignalShare, dyx's and aidyx's levels are shared from 2^15 samples
// on; idyx and adyx run out of place from n = 2^16 on, each level then shared
// from 2^15 outputs; a long signal gives every core a share of its finest
// levels.
TEST(Threads, SignalDriversMatchOneThread) {
  std::mt19937_64 rng(227);
  // Sizes around the thresholds with every filter length and J; the long
  // signals, whose data cost the most to make, with a short and a long filter.
  struct Sizes {
    std::vector<int> n, L, J;
  };
  const std::vector<Sizes> table{
      {{1 << 10, (1 << 15) - 64, 1 << 15, (1 << 15) + 64, (1 << 16) - 1024, 1 << 16,
        (1 << 16) + 1024},
       {1, 8, 9, 20, 61},
       {1, 4, 10}},
      {{1 << 18}, {8, 61}, {1, 10}},
      {{1 << 20}, {8, 61}, {10}},
  };
  for (const Sizes& sizes : table)
    for (const char* plugin : {"dyx", "idyx", "adyx", "adyx_spread", "aidyx"})
      for (int n : sizes.n)
        for (int L : sizes.L)
          for (int flag = 0; flag < 3; ++flag)
            for (int J : sizes.J) {
              const bool powers_of_two_only = plugin[0] == 'a' && plugin[1] == 'd';
              if (n % (1 << J) != 0 || (powers_of_two_only && (n & (n - 1)) != 0)) continue;
              expect_same_at_every_count(plugin, order_sensitive_image(n, 1, rng),
                                         order_sensitive_vector(L, rng),
                                         order_sensitive_vector(L, rng), J, flag);
            }
}

TEST(Threads, NoiseletColumnsMatchOneThread) {
  std::mt19937_64 rng(229);
  struct Size {
    int n, c;
  };
  // From one column to many, under and over 2^16 elements (kShare), and
  // columns too few to go round, each shared in phases from 2^17 rows (twice
  // the shares): just under (whole columns again) and at the shortest such
  // column, and long ones, on every target (each has its own
  // passes and plan).
  for (const Size& s : std::vector<Size>{{2, 3}, {64, 511}, {1024, 31}, {1024, 64}, {256, 300},
                                         {1 << 14, 2}, {1 << 15, 2}, {1 << 16, 3}, {1 << 17, 5},
                                         {1 << 19, 1}, {1 << 20, 1}}) {
    const Vec x = order_sensitive_vector(static_cast<std::size_t>(s.n) * s.c, rng);
    for (simd::Target t : runnable_targets()) {
      Vec one(x.size());
      noiselet_columns_for_target(t, one.data(), x.data(), s.n, s.c);
      for (int threads : thread_counts()) {
        Vec y(x.size(), -1.0);
        shared_noiselet_columns_for_target(t, y.data(), x.data(), s.n, s.c, sharing(threads));
        ASSERT_TRUE(same_bits(y, one))
            << s.n << "x" << s.c << " " << simd::name(t) << " threads=" << threads;
      }
    }
  }
}

TEST(Threads, RestrictedProductsMatchOneThread) {
  std::mt19937_64 rng(233);
  struct Size {
    int M, N, K;
  };
  // Under and over 2^17 values read and written (kShare), row counts off the
  // cache line, lists whose length leaves a partial group of eight.
  for (const Size& s : std::vector<Size>{{1, 4, 3}, {100, 40, 17}, {1000, 300, 65}, {1023, 300, 129},
                                         {4100, 64, 33}, {9000, 20, 20}, {0, 5, 40}, {64, 2000, 1500}}) {
    const Vec A = order_sensitive_vector(static_cast<std::size_t>(s.M) * s.N, rng);
    // Fractional entries for the plain product (it truncates them), whole
    // column numbers for the transposed one (fractions there are offsets
    // within A that the gateway must have checked).
    std::uniform_int_distribution<int> column(1, s.N);
    Vec gamma(s.K), whole(s.K);
    for (int k = 0; k < s.K; ++k) {
      whole[k] = column(rng);
      gamma[k] = whole[k] + 0.5;
    }
    const Vec x = order_sensitive_vector(s.N, rng), v = order_sensitive_vector(s.M, rng);
    Vec plain(s.M), transposed(s.K);
    restricted_product_for_target(simd::best(), plain.data(), A.data(), x.data(), gamma.data(), s.M,
                                  s.N, s.K);
    restricted_transposed_product_for_target(simd::best(), transposed.data(), A.data(), v.data(),
                                             whole.data(), s.M, s.N, s.K);
    for (int threads : thread_counts()) {
      Vec y(s.M, -1.0), z(s.K, -1.0);
      shared_restricted_product_for_target(simd::best(), y.data(), A.data(), x.data(),
                                           gamma.data(), s.M, s.N, s.K, sharing(threads));
      shared_restricted_transposed_product_for_target(simd::best(), z.data(), A.data(), v.data(),
                                                      whole.data(), s.M, s.N, s.K,
                                                      sharing(threads));
      ASSERT_TRUE(same_bits(y, plain)) << s.M << "x" << s.N << " K=" << s.K << " t=" << threads;
      ASSERT_TRUE(same_bits(z, transposed)) << s.M << "x" << s.N << " K=" << s.K << " t=" << threads;
    }
  }
}

// The variable is read on every call: the plug-ins through our own host with
// it set (to 2, 3, every core, more than the cores, and values that mean one
// thread) give the results of calls with it unset.
class ThreadsVariable : public ::testing::Test {
 protected:
  void TearDown() override { unset_environment("WAVELET_TOOLBOX_THREADS"); }
  static std::vector<std::string> settings() {
    std::vector<std::string> values{"2", "3", std::to_string(available_cores()), "100000", "0",
                                    "", "many", "-4"};
    return values;
  }
};

// An interrupt that is never taken up, counting the asks and noting whether
// any came from another thread than the one that made it; or one that says
// yes at its stop-th ask.
struct CountingInterrupt {
  std::int64_t asks = 0;
  std::int64_t stop_at = -1;
  std::thread::id caller = std::this_thread::get_id();
  bool other_thread = false;
  parallel::Interrupt interrupt{[](void* c) {
                                  auto& self = *static_cast<CountingInterrupt*>(c);
                                  if (std::this_thread::get_id() != self.caller) self.other_thread = true;
                                  return ++self.asks == self.stop_at;
                                },
                                this};
};

// A call that may be interrupted on one thread is split as for many threads,
// every piece on the calling thread, which asks between pieces; on several
// threads, each step is cut into more pieces than threads: the results are
// those of one thread, bit for bit, for every driver; sizes where the levels
// are split and where they are not.
TEST(Interrupt, OneThreadInPiecesMatchesOneThread) {
  std::mt19937_64 rng(307);
  struct Case {
    const char* plugin;
    int M, N;
  };
  const std::vector<Case> cases{
      {"dyx", 1 << 20, 1},   {"idyx", 1 << 20, 1},  {"adyx", 1 << 20, 1},
      {"adyx_spread", 1 << 18, 1}, {"dyx", 3000, 1}, {"aidyx", 1 << 20, 1},
      {"dyx2", 1024, 768},   {"idyx2", 768, 1024},  {"adyx2", 1024, 1024},
      {"adyx2", 520, 264},   {"aidyx2", 1024, 768}};
  for (const Case& c : cases)
    for (int L : {2, 9, 20})
      for (int flag = 0; flag < 3; ++flag) {
        const Image x = order_sensitive_image(c.M, c.N, rng);
        const Vec h0 = order_sensitive_vector(L, rng), h1 = order_sensitive_vector(L, rng);
        const int J = c.N == 1 ? 6 : 3;
        const std::int64_t share = c.N == 1 ? kSignalShare : kShare;
        Vec one(x.v.size()), pieces(x.v.size(), -1.0);
        run_driver(c.plugin, one.data(), x, h0, h1, J, flag, {1});
        CountingInterrupt never;
        run_driver(c.plugin, pieces.data(), x, h0, h1, J, flag,
                   {32, &never.interrupt, true, 32, share});
        if (available_cores() > 1) {
          Vec shared(x.v.size(), -1.0);
          run_driver(c.plugin, shared.data(), x, h0, h1, J, flag,
                     {std::min(available_cores(), 3), &never.interrupt, false, 32, share});
          ASSERT_TRUE(same_bits(shared, one)) << c.plugin << " on threads in 32 pieces";
        }
        ASSERT_TRUE(same_bits(pieces, one)) << c.plugin << " " << c.M << "x" << c.N << " L=" << L
                                            << " flag=" << flag;
        EXPECT_FALSE(never.other_thread) << c.plugin;
        if (static_cast<std::int64_t>(c.M) * c.N >= (1 << 18)) {
          EXPECT_GT(never.asks, 8) << c.plugin << ": the pieces were not asked between";
        }
      }
  for (int n : {1 << 16, 1 << 20}) {
    const int columns = n == 1 << 16 ? 40 : 1;
    const Vec x = order_sensitive_vector(static_cast<std::size_t>(n) * columns, rng);
    Vec one(x.size()), pieces(x.size(), -1.0);
    noiselet_columns_for_target(simd::best(), one.data(), x.data(), n, columns);
    CountingInterrupt never;
    shared_noiselet_columns_for_target(simd::best(), pieces.data(), x.data(), n, columns,
                                       {32, &never.interrupt, true, 32, kShare});
    ASSERT_TRUE(same_bits(pieces, one)) << "tarvex " << n << "x" << columns;
    EXPECT_GT(never.asks, 8) << "tarvex " << n << "x" << columns;
  }
  {
    const int M = 2000, N = 300, K = 900;
    const Vec A = order_sensitive_vector(static_cast<std::size_t>(M) * N, rng);
    const Vec x = order_sensitive_vector(N, rng), v = order_sensitive_vector(M, rng);
    Vec gamma(K);
    for (int k = 0; k < K; ++k) gamma[k] = 1 + (k * 7) % N;
    Vec plain(M), transposed(K), y(M, -1.0), z(K, -1.0);
    restricted_product_for_target(simd::best(), plain.data(), A.data(), x.data(), gamma.data(), M,
                                  N, K);
    restricted_transposed_product_for_target(simd::best(), transposed.data(), A.data(), v.data(),
                                             gamma.data(), M, N, K);
    CountingInterrupt never;
    const parallel::Workers pieces{32, &never.interrupt, true, 32, kShare};
    shared_restricted_product_for_target(simd::best(), y.data(), A.data(), x.data(), gamma.data(),
                                         M, N, K, pieces);
    shared_restricted_transposed_product_for_target(simd::best(), z.data(), A.data(), v.data(),
                                                    gamma.data(), M, N, K, pieces);
    ASSERT_TRUE(same_bits(y, plain));
    ASSERT_TRUE(same_bits(z, transposed));
    EXPECT_GT(never.asks, 32);
  }
}

// Many long columns of tarvex: an interrupted call waits for the pieces its
// threads are on, so no piece holds more than 2^17 elements (a column at
// least), on one thread and on two; still the results of one thread.
TEST(Interrupt, TarvexPiecesStayShortForManyLongColumns) {
  std::mt19937_64 rng(313);
  const int n = 1 << 16, columns = 128;
  const Vec x = order_sensitive_vector(static_cast<std::size_t>(n) * columns, rng);
  Vec one(x.size());
  noiselet_columns_for_target(simd::best(), one.data(), x.data(), n, columns);
  for (int threads : {1, 2}) {
    if (threads > available_cores()) continue;
    CountingInterrupt never;
    const parallel::Workers w{threads == 1 ? 32 : 2, &never.interrupt, threads == 1, 32};
    Vec pieces(x.size(), -1.0);
    shared_noiselet_columns_for_target(simd::best(), pieces.data(), x.data(), n, columns, w);
    ASSERT_TRUE(same_bits(pieces, one)) << threads << " threads";
    // The calling thread asks before each piece it takes: on one thread,
    // before every piece.
    if (threads == 1) {
      EXPECT_GE(never.asks, std::int64_t{n} * columns >> 17);
    }
  }
}

// Once the interrupt says yes, the call stops asking and starts no further
// piece: on one thread in pieces and on several threads, each step in 32
// pieces at least, a call interrupted at its first, fifth and twentieth ask
// leaves the result unfinished (the host then drops it) and returns; the
// interrupt is asked on the calling thread only.
TEST(Interrupt, EndsTheCallAtTheNextPiece) {
  std::mt19937_64 rng(311);
  const int cores = available_cores();
  for (const char* plugin : {"dyx", "idyx", "adyx", "dyx2", "idyx2", "adyx2", "aidyx2"}) {
    const bool image = plugin[std::strlen(plugin) - 1] == '2';
    const Image x = image ? order_sensitive_image(1024, 1024, rng)
                          : order_sensitive_image(1 << 20, 1, rng);
    const Vec h0 = order_sensitive_vector(8, rng), h1 = order_sensitive_vector(8, rng);
    Vec full(x.v.size());
    run_driver(plugin, full.data(), x, h0, h1, 3, 1, {1});
    for (bool one_thread : {true, false})
      for (std::int64_t stop_at : {1, 5, 20}) {
        if (!one_thread && cores < 2) continue;
        CountingInterrupt cut;
        cut.stop_at = stop_at;
        const parallel::Workers w{one_thread ? 32 : std::min(cores, 4), &cut.interrupt, one_thread,
                                  32, image ? kShare : kSignalShare};
        Vec y(x.v.size(), std::numeric_limits<double>::quiet_NaN());
        run_driver(plugin, y.data(), x, h0, h1, 3, 1, w);
        EXPECT_EQ(cut.asks, stop_at) << plugin << ": asked again after it said yes";
        EXPECT_FALSE(cut.other_thread) << plugin;
        EXPECT_FALSE(same_bits(y, full))
            << plugin << " stopped at ask " << stop_at << (one_thread ? " on one thread" : "")
            << ": the whole result computed";
      }
  }
}

// A call of every plug-in, on inputs large enough for threads.
struct PluginCall {
  std::string plugin;
  std::vector<ArrayPtr> args;

  Vec run() const {
    std::vector<const mxArray*> in;
    for (const auto& a : args) in.push_back(a.get());
    return expect_ok(call(plugin, in));
  }
};

std::vector<PluginCall> calls_of_every_plugin() {
  std::mt19937_64 rng(239);
  std::vector<PluginCall> calls;
  const auto wavelet = [&](const std::string& plugin, int M, int N, int L, int J, int flag) {
    PluginCall c{plugin, {}};
    c.args.push_back(make_real(M, N, order_sensitive_vector(static_cast<std::size_t>(M) * N, rng)));
    c.args.push_back(make_real(1, L, order_sensitive_vector(L, rng)));
    c.args.push_back(make_real(1, L, order_sensitive_vector(L, rng)));
    c.args.push_back(make_scalar(J));
    c.args.push_back(make_scalar(flag));
    calls.push_back(std::move(c));
  };
  for (const char* p : {"dyx", "idyx", "adyx", "aidyx"}) {
    wavelet(p, 1 << 17, 1, 8, 10, 0);
    wavelet(p, 1 << 18, 1, 9, 5, 2);
    wavelet(p, 256, 1, 4, 3, 1);
  }
  for (const char* p : {"dyx2", "idyx2", "adyx2", "aidyx2"}) {
    wavelet(p, 512, 512, 8, 4, 0);
    wavelet(p, 264, 520, 7, 3, 1);
    wavelet(p, 32, 16, 4, 2, 2);
  }
  {
    PluginCall c{"tarvex", {}};
    c.args.push_back(make_real(4096, 40, order_sensitive_vector(4096 * 40, rng)));
    calls.push_back(std::move(c));
  }
  for (int flag : {0, 1}) {
    const int M = 3000, N = 400, K = 300;
    PluginCall c{"colmul", {}};
    c.args.push_back(make_real(M, N, order_sensitive_vector(static_cast<std::size_t>(M) * N, rng)));
    c.args.push_back(make_column(order_sensitive_vector(flag == 0 ? N : M, rng)));
    Vec gamma(K);
    for (int k = 0; k < K; ++k) gamma[k] = 1 + (k * 37) % N;
    c.args.push_back(make_column(gamma));
    c.args.push_back(make_scalar(flag));
    calls.push_back(std::move(c));
  }
  return calls;
}

TEST_F(ThreadsVariable, EveryPluginThroughTheHost) {
  const std::vector<PluginCall> calls = calls_of_every_plugin();
  unset_environment("WAVELET_TOOLBOX_THREADS");
  std::vector<Vec> expected;
  for (const PluginCall& c : calls) expected.push_back(c.run());
  for (const std::string& value : settings()) {
    set_environment("WAVELET_TOOLBOX_THREADS", value.c_str());
    for (std::size_t k = 0; k < calls.size(); ++k)
      ASSERT_TRUE(same_bits(calls[k].run(), expected[k]))
          << calls[k].plugin << " #" << k << " WAVELET_TOOLBOX_THREADS=" << value;
  }
}

// Threads of this process, from /proc/self/status.
int process_threads() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  return -1;
}

// The helpers belong to the process, not to a plug-in: this program links
// the pool itself, so a plug-in library loaded, called on every core and
// unloaded, again and again, takes the pool's helpers and leaves them there,
// adding none after the first round. (tests/pool checks that they end with
// the last library that uses them.) A copy of its own, so that no other test
// holds the plug-in open.
TEST_F(ThreadsVariable, LoadingPluginsAddsNoHelpers) {
#if defined(_WIN32)
  GTEST_SKIP() << "a Windows library stays loaded once its helpers have started";
#endif
  const int cores = available_cores();
  if (cores < 2) GTEST_SKIP() << "one core: no helper threads";
  const std::filesystem::path copy =
      std::filesystem::temp_directory_path() / ("threads_test_" + std::to_string(getpid()) + ".so");
  std::filesystem::copy_file(ownhost::plugin_file(PLUGIN_DIR, "tarvex"), copy,
                             std::filesystem::copy_options::overwrite_existing);
  std::mt19937_64 rng(241);
  const ArrayPtr X = make_real(4096, 64, order_sensitive_vector(4096 * 64, rng));
  unset_environment("WAVELET_TOOLBOX_THREADS");
  const Vec expected = expect_ok(call("tarvex", {X.get()}));
  set_environment("WAVELET_TOOLBOX_THREADS", std::to_string(cores).c_str());
  int settled = -1;
  for (int round = 0; round < 20; ++round) {
    {
      const ownhost::Plugin tarvex(copy.string());
      for (int k = 0; k < 3; ++k) ASSERT_TRUE(same_bits(expect_ok(tarvex.call(1, {X.get()})), expected));
    }
    if (round == 0) settled = process_threads();
    EXPECT_EQ(process_threads(), settled) << "round " << round << ": helpers added";
  }
  std::filesystem::remove(copy);
}

#if !defined(_WIN32)  // fork() is POSIX
// A child made by fork() has none of the pool's threads: after calls with
// and without threads in the parent, a child calls every plug-in on every
// core with the parent's results, and a child that calls nothing exits
// through exit() (the process's destructors, the pool's among them); the
// parent's helpers are untouched. A hung child is ended by its alarm.
TEST_F(ThreadsVariable, ForkedChildren) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer cannot start threads in a child of a threaded process";
#endif
#if defined(TOOLBOX_TESTS_UNDER_QEMU)
  GTEST_SKIP() << "qemu-user cannot start threads in a child of a threaded process";
#endif
  const std::vector<PluginCall> calls = calls_of_every_plugin();
  const std::string every_core = std::to_string(available_cores());
  unset_environment("WAVELET_TOOLBOX_THREADS");
  std::vector<Vec> expected;
  for (const PluginCall& c : calls) expected.push_back(c.run());
  const auto child_status = [](auto child) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      alarm(120);
      child();
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return status;
  };
  for (const char* parent : {"1", every_core.c_str()}) {
    set_environment("WAVELET_TOOLBOX_THREADS", parent);
    for (const PluginCall& c : calls) c.run();
    const int helpers = process_threads();
    const int called = child_status([&] {
      set_environment("WAVELET_TOOLBOX_THREADS", every_core.c_str());
      for (int round = 0; round < 2; ++round)
        for (std::size_t k = 0; k < calls.size(); ++k)
          if (!same_bits(calls[k].run(), expected[k])) _exit(10 + static_cast<int>(k));
      _exit(0);
    });
    EXPECT_TRUE(WIFEXITED(called) && WEXITSTATUS(called) == 0)
        << "parent at " << parent << ": child status " << called;
    const int idle = child_status([] { std::exit(0); });
    EXPECT_TRUE(WIFEXITED(idle) && WEXITSTATUS(idle) == 0)
        << "parent at " << parent << ": child status " << idle;
    EXPECT_EQ(process_threads(), helpers);
    for (std::size_t k = 0; k < calls.size(); ++k)
      ASSERT_TRUE(same_bits(calls[k].run(), expected[k])) << calls[k].plugin << " after the forks";
  }
}

// A call on one thread in pieces (an interruptible call of the host) runs
// every piece on the calling thread: in a child, which has no helpers, every
// driver on data it would share leaves the child with its one thread.
TEST(Interrupt, OneThreadInPiecesStartsNoHelper) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer cannot start threads in a child of a threaded process";
#endif
#if defined(TOOLBOX_TESTS_UNDER_QEMU)
  GTEST_SKIP() << "qemu-user counts threads of its own";
#endif
  std::mt19937_64 rng(313);
  const Image signal = order_sensitive_image(1 << 17, 1, rng);
  const Image image = order_sensitive_image(512, 256, rng);
  const Vec h0 = order_sensitive_vector(8, rng), h1 = order_sensitive_vector(8, rng);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(120);
    CountingInterrupt never;
    for (const char* plugin :
         {"dyx", "idyx", "adyx", "aidyx", "dyx2", "idyx2", "adyx2", "aidyx2"}) {
      const bool is_image = plugin[std::strlen(plugin) - 1] == '2';
      const Image& x = is_image ? image : signal;
      Vec y(x.v.size());
      run_driver(plugin, y.data(), x, h0, h1, 3, 0,
                 {32, &never.interrupt, true, 32, is_image ? kShare : kSignalShare});
      if (process_threads() != 1) _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
}
#endif

TEST(ThreadsVariableText, HowTheCountIsRead) {
  struct Case {
    const char* text;
    int cores;
    int threads;
  };
  const std::vector<Case> cases{
      {nullptr, 8, 1}, {"", 8, 1},    {"0", 8, 1},      {"1", 8, 1},     {"2", 8, 2},
      {" 6\t", 8, 6},  {"8", 8, 8},   {"9", 8, 8},      {"64", 15, 15},  {"99999999999999", 4, 4},
      {"4", 1, 1},     {"-3", 8, 1},  {"+3", 8, 1},     {"3x", 8, 1},    {"3.0", 8, 1},
      {"0x10", 8, 1},  {"many", 8, 1}, {"2 2", 8, 1},   {"007", 8, 7},   {"5", 0, 1},
      // Spaces and tabs around the number do not count; other blanks do.
      {" 4", 8, 4},    {"4 ", 8, 4},   {"\t4", 8, 4},    {" ", 8, 1},     {"\n4", 8, 1},
      {"4\n", 8, 1},   {"4\r", 8, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(threads_from_text(c.text, c.cores), c.threads)
        << (c.text ? c.text : "(unset)") << " on " << c.cores << " cores";
  EXPECT_GE(available_cores(), 1);
}

// The rule: no thread below four shares of a step's values, then one a
// share (shares_per_thread of them for costlier forms), never more than the
// team has; and a call too small for any step to be shared runs on one
// thread whatever the variable asks.
TEST(ThreadRule, ThreadsFromTheSharesOfAStep) {
  const std::int64_t S = 1000;
  struct Case {
    int threads;
    std::int64_t values;
    int shares_per_thread;
    int expected;
  };
  const std::vector<Case> cases{
      {8, 0, 1, 1},         {8, 4 * S - 1, 1, 1}, {8, 4 * S, 1, 4},      {8, 7 * S + 999, 1, 7},
      {8, 100 * S, 1, 8},   {3, 4 * S, 1, 3},     {1, 100 * S, 1, 1},    {8, 8 * S - 1, 2, 1},
      {8, 8 * S, 2, 4},     {8, 40 * S, 2, 8},    {2, 1000 * S, 4, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parallel::threads_for_values(sharing(c.threads, S), c.values, c.shares_per_thread),
              c.expected)
        << c.threads << " threads, " << c.values << " values, " << c.shares_per_thread;
  // Without a share of its own, a team takes the rule's, from the core cache.
  const std::int64_t share = parallel::share_values();
  ASSERT_GT(share, 0);
  EXPECT_EQ(parallel::threads_for_values(parallel::Workers{8}, 4 * share - 1), 1);
  EXPECT_EQ(parallel::threads_for_values(parallel::Workers{8}, 4 * share), 4);
  EXPECT_FALSE(parallel::may_share(2 * share - 1));
  EXPECT_TRUE(parallel::may_share(2 * share));
}

// A call of several steps on one team (the 1-D levels): none below the
// shares of its first step alone, then a thread for each share of them all.
TEST(ThreadRule, ThreadsFromTheSharesOfAllSteps) {
  const std::int64_t S = 1000;
  EXPECT_EQ(parallel::threads_for_steps(sharing(8, S), 4 * S - 1, 100 * S), 1);
  EXPECT_EQ(parallel::threads_for_steps(sharing(8, S), 4 * S, 4 * S), 4);
  EXPECT_EQ(parallel::threads_for_steps(sharing(8, S), 4 * S, 7 * S + 999), 7);
  EXPECT_EQ(parallel::threads_for_steps(sharing(8, S), 4 * S, 100 * S), 8);
  EXPECT_EQ(parallel::threads_for_steps(sharing(1, S), 100 * S, 100 * S), 1);
  // Level j reads and writes n/2^j values each: 2n + n + n/2 for J = 3.
  EXPECT_EQ(parallel::signal_levels_values(1 << 20, 3), std::int64_t{7} << 19);
  EXPECT_EQ(parallel::signal_levels_values(1 << 20, 0), 0);
}

TEST_F(ThreadsVariable, SmallCallsOnOneThread) {
  const int cores = available_cores();
  set_environment("WAVELET_TOOLBOX_THREADS", "8");
  const std::int64_t least = 2 * parallel::share_values();
  EXPECT_EQ(requested_workers(least - 1).threads, 1);
  EXPECT_EQ(requested_workers(least).threads, std::min(cores, 8));
  EXPECT_EQ(requested_workers().threads, std::min(cores, 8));
}

}  // namespace

}  // namespace waveletops
