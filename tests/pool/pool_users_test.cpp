// One pool of helper threads per process, whichever plug-ins use it: this
// program links none of the toolbox itself, so the pool's library is loaded
// with the first plug-in and unloaded with the last. Every plug-in called
// with WAVELET_TOOLBOX_THREADS=8 leaves at most 7 helpers (the calling
// thread is the eighth); unloading all but one leaves them, unloading the
// last ends them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host.h"

namespace waveletops {

namespace {

using ownhost::ArrayPtr;
using ownhost::make_column;
using ownhost::make_real;
using ownhost::make_scalar;

int process_threads() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  return -1;
}

std::vector<double> ramp(std::size_t n) {
  std::vector<double> v(n);
  for (std::size_t k = 0; k < n; ++k) v[k] = static_cast<double>(k % 977) * 0.25 - 100.0;
  return v;
}

TEST(OnePoolPerProcess, EveryPluginSharesItsHelpers) {
  constexpr int kThreads = 8;
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: no helper threads";
  const int base = process_threads();
  setenv("WAVELET_TOOLBOX_THREADS", std::to_string(kThreads).c_str(), 1);

  // Large enough for threads on cores with caches of up to 2 MiB each
  // (kernels/parallel/thread_rule.h).
  const ArrayPtr signal = make_real(1 << 21, 1, ramp(1 << 21));
  const ArrayPtr image = make_real(2048, 1024, ramp(2048 * 1024));
  const ArrayPtr h0 = make_real(1, 8, ramp(8)), h1 = make_real(1, 8, ramp(16));
  const ArrayPtr J = make_scalar(4), flag = make_scalar(1);
  const ArrayPtr A = make_real(3000, 400, ramp(3000 * 400));
  const ArrayPtr x = make_column(ramp(400)), v = make_column(ramp(3000));
  std::vector<double> columns(300);
  for (std::size_t k = 0; k < columns.size(); ++k) columns[k] = 1 + (k * 37) % 400;
  const ArrayPtr gamma = make_column(columns);
  const ArrayPtr zero = make_scalar(0), one = make_scalar(1);
  const ArrayPtr X = make_real(4096, 40, ramp(4096 * 40));
  struct Use {
    const char* plugin;
    std::vector<const mxArray*> args;
  };
  const std::vector<Use> uses{
      {"dyx", {signal.get(), h0.get(), h1.get(), J.get(), flag.get()}},
      {"idyx", {signal.get(), h0.get(), h1.get(), J.get(), flag.get()}},
      {"adyx", {signal.get(), h0.get(), h1.get(), J.get(), flag.get()}},
      {"dyx2", {image.get(), h0.get(), h1.get(), J.get(), flag.get()}},
      {"idyx2", {image.get(), h0.get(), h1.get(), J.get(), flag.get()}},
      {"adyx2", {image.get(), h0.get(), h1.get(), J.get(), flag.get()}},
      {"colmul", {A.get(), x.get(), gamma.get(), zero.get()}},
      {"colmul", {A.get(), v.get(), gamma.get(), one.get()}},
      {"tarvex", {X.get()}},
  };
  std::vector<std::unique_ptr<ownhost::Plugin>> loaded;
  for (const Use& use : uses) {
    loaded.push_back(std::make_unique<ownhost::Plugin>(std::string(PLUGIN_DIR) + "/" +
                                                       use.plugin + ".so"));
    for (int k = 0; k < 3; ++k) {
      const ownhost::CallResult r = loaded.back()->call(1, use.args);
      ASSERT_TRUE(r.ok) << use.plugin << ": " << r.message;
    }
    EXPECT_LE(process_threads() - base, kThreads - 1) << "after " << use.plugin;
  }
  EXPECT_GT(process_threads(), base) << "no helper started";
  const int helpers = process_threads() - base;

  while (loaded.size() > 1) loaded.pop_back();
  EXPECT_EQ(process_threads() - base, helpers) << "helpers ended while a plug-in still uses them";
  loaded.clear();
  EXPECT_EQ(process_threads(), base) << "helpers left after the last plug-in was unloaded";
  unsetenv("WAVELET_TOOLBOX_THREADS");
}

}  // namespace

}  // namespace waveletops
