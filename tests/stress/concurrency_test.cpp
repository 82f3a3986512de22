// Many threads calling the plug-ins at once, each on its own arrays, must get
// exactly what the same calls give one at a time: the plug-ins keep no state,
// and our host keeps its ledger per thread; calls that each share their work
// among several threads too. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "call_check.h"
#include "tests/support/environment.h"
#include "case_generator.h"

namespace waveletops {

namespace {

using namespace fuzz;

struct Job {
  const PluginInfo* info;
  const ownhost::Plugin* plugin;
  Case call;
  CheckedCall alone;  // the outcome of the call made by itself
};

std::vector<std::string> built_plugins() {
  std::vector<std::string> names;
  std::stringstream s(BUILT_PLUGINS);
  for (std::string name; std::getline(s, name, ',');)
    if (!name.empty()) names.push_back(name);
  return names;
}

// Rows and columns of the data of a valid call of each kind (colmul keeps
// what its generator drew).
struct DataSize {
  int signal;  // a 1-D column
  int rows, cols;  // a 2-D image
  int tarvex_rows, tarvex_cols;
};

// A valid call on data of the given size.
Case call_of_size(const PluginInfo& info, Rng& r, const DataSize& size) {
  Case c = generate_valid_case(info, r);
  ArgSpec& data = c.inputs[0];
  switch (info.kind) {
    case Kind::wavelet1d: data.m = size.signal, data.n = 1; break;
    case Kind::wavelet2d: data.m = size.rows, data.n = size.cols; break;
    case Kind::tarvex: data.m = size.tarvex_rows, data.n = size.tarvex_cols; break;
    case Kind::colmul: return c;
    case Kind::shrink:  // J ≤ 4: every size here is dyadic enough
      if (data.n == 1) data.m = size.signal;
      else data.m = size.rows, data.n = size.cols;
      break;
  }
  data.re.resize(data.m * data.n);
  for (auto& v : data.re) v = r.unit();
  data.im.clear();
  if (data.cls == ArgClass::cplx) data.cls = ArgClass::dbl;
  // dyxshrink's step form: its gradient and previous point take the new size.
  if (info.kind == Kind::shrink && c.inputs.size() == 7)
    for (const std::size_t k : {std::size_t{3}, std::size_t{5}}) {
      ArgSpec& a = c.inputs[k];
      a.m = data.m, a.n = data.n;
      a.re.resize(a.m * a.n);
      for (auto& v : a.re) v = r.unit();
    }
  return c;
}

// A valid call with data large enough that calls on other threads overlap
// it: any J drawn stays ≤ 14 in 1-D and ≤ 6 in 2-D.
Case larger_call(const PluginInfo& info, Rng& r) {
  return call_of_size(info, r, {1 << 14, 128, 64, 1024, 8});
}

// The same outcome, every result entry bit for bit, except that two NaNs
// match whatever their sign and payload: a NaN's sign bit comes from which of
// a sum's two operands the processor keeps, which the compiler may order
// differently in a vector loop and its remainder, so it may differ where the
// threads' shares cut a loop elsewhere than one thread does.
bool same_outcome(const CheckedCall& a, const CheckedCall& b) {
  if (a.ok != b.ok || a.message != b.message || a.routine != b.routine ||
      a.result.size() != b.result.size())
    return false;
  for (std::size_t i = 0; i < a.result.size(); ++i) {
    if (std::isnan(a.result[i]) && std::isnan(b.result[i])) continue;
    if (std::memcmp(&a.result[i], &b.result[i], sizeof(double)) != 0) return false;
  }
  return true;
}

// Each of threads threads makes every job's call rounds times, in an order of
// its own, so that different calls of different plug-ins overlap; returns the
// calls whose outcome differed from the call made alone (the first in report).
int run_concurrently(const std::vector<Job>& jobs, unsigned threads, int rounds,
                     std::string& first_report) {
  std::atomic<int> mismatches{0};
  std::mutex report_lock;
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      std::vector<std::size_t> order(jobs.size());
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
      Rng r(1000 + t);
      for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[r.below(i)]);
        for (std::size_t k : order) {
          const Job& job = jobs[k];
          const CheckedCall now = run_and_check(*job.plugin, *job.info, job.call);
          if (!now.faults.empty() || !same_outcome(now, job.alone)) {
            ++mismatches;
            std::lock_guard<std::mutex> lock(report_lock);
            if (first_report.empty())
              first_report = "thread " + std::to_string(t) + ": " +
                             (now.faults.empty() ? std::string("outcome differs from the call made alone") : now.faults.front()) +
                             "\n" + to_text(job.call);
          }
        }
      }
    });
  }
  for (auto& th : pool) th.join();
  return mismatches.load();
}

// A valid call with data large enough that its plug-in shares it among
// several threads when asked to (colmul's shared products are tested on
// their own, in the gateway tests): tarvex's columns shared whole in the
// first kind, two long columns each shared in phases in the second.
Case shared_call(const PluginInfo& info, Rng& r, int kind) {
  return call_of_size(info, r,
                      kind == 0 ? DataSize{1 << 17, 384, 256, 4096, 32}
                                : DataSize{1 << 17, 384, 256, 1 << 16, 2});
}

TEST(Concurrency, CallsOnSeveralThreadsEachGiveTheResultsOfOneThread) {
  const auto names = built_plugins();
  ASSERT_FALSE(names.empty());
  unset_environment("WAVELET_TOOLBOX_THREADS");
  std::vector<std::unique_ptr<ownhost::Plugin>> plugins;
  std::vector<Job> jobs;
  for (const auto& name : names) {
    const PluginInfo* info = find_plugin(name);
    ASSERT_NE(info, nullptr) << "no harness table entry for plug-in " << name;
    if (info->kind == Kind::colmul) continue;
    plugins.push_back(std::make_unique<ownhost::Plugin>(ownhost::plugin_file(PLUGIN_DIR, name)));
    Rng r(std::hash<std::string>{}(name) + 1);
    for (int i = 0; i < 2; ++i) {
      Case c = shared_call(*info, r, i);
      CheckedCall alone = run_and_check(*plugins.back(), *info, c);
      ASSERT_TRUE(alone.faults.empty()) << alone.faults.front() << "\n" << to_text(c);
      jobs.push_back({info, plugins.back().get(), std::move(c), std::move(alone)});
    }
  }
  // Set before any caller starts: the callers only read it.
  set_environment("WAVELET_TOOLBOX_THREADS", "4");
  std::string first_report;
  const int mismatches = run_concurrently(jobs, 4, 3, first_report);
  unset_environment("WAVELET_TOOLBOX_THREADS");
  EXPECT_EQ(mismatches, 0) << first_report;
}

TEST(Concurrency, ThreadsGiveTheResultsOfCallsMadeOneByOne) {
  const auto names = built_plugins();
  ASSERT_FALSE(names.empty());
  std::vector<std::unique_ptr<ownhost::Plugin>> plugins;
  std::vector<Job> jobs;
  for (const auto& name : names) {
    const PluginInfo* info = find_plugin(name);
    ASSERT_NE(info, nullptr) << "no harness table entry for plug-in " << name;
    plugins.push_back(std::make_unique<ownhost::Plugin>(ownhost::plugin_file(PLUGIN_DIR, name)));
    Rng r(std::hash<std::string>{}(name));
    std::vector<Case> calls;
    for (int i = 0; i < 12; ++i) calls.push_back(generate_valid_case(*info, r));
    for (int i = 0; i < 3; ++i) calls.push_back(larger_call(*info, r));
    // Calls that end in errors unwind through the plug-in on every thread too.
    for (int i = 0; i < 6; ++i) calls.push_back(generate_case(*info, r.next()));
    std::erase_if(calls, [](const Case& c) { return !fits_this_process(c); });
    for (auto& c : calls) {
      CheckedCall alone = run_and_check(*plugins.back(), *info, c);
      ASSERT_TRUE(alone.faults.empty()) << alone.faults.front() << "\n" << to_text(c);
      jobs.push_back({info, plugins.back().get(), std::move(c), std::move(alone)});
    }
  }

  const unsigned threads = std::max(8u, std::thread::hardware_concurrency());
  constexpr int kRounds = 10;
  std::string first_report;
  const int mismatches = run_concurrently(jobs, threads, kRounds, first_report);
  EXPECT_EQ(mismatches, 0) << first_report;
  std::cout << jobs.size() << " calls of " << names.size() << " plug-ins, " << threads << " threads x " << kRounds
            << " rounds: " << jobs.size() * threads * kRounds << " concurrent calls\n";
}

}  // namespace

}  // namespace waveletops
