// colmul's two products with A 4096×8192 and 1024 listed columns: the literal
// loops against the fast forms (dispatched and on each target this processor
// runs), the plug-in through our own host, and a plain read of the same
// columns, the limit for a pass over those bytes. Every case reports the
// bytes of A it reads.
//
// The data is made from formulas that compare_peers.py repeats in NumPy, so
// the peers work on the very same numbers:
//   value(i) = (i·0x9E3779B97F4A7C15 mod 2^64) / 2^11 · 2^−53 − 0.5
//   A(r, c)  = value((c − 1)·M + r − 1)     (column-major, 1-based r, c)
//   x(i)     = value(2^40 + i − 1)          (i = 1 … N; flag 0)
//   y(i)     = value(2^41 + i − 1)          (i = 1 … M; flag 1)
//   gamma(k) = (k − 1)·5237 mod N + 1      (k = 1 … K: distinct columns)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "benchmarks.h"
#include "driver_cases.h"
#include "drivers/drivers.h"
#include "reference/drivers.h"
#include "kernels/parallel/workers.h"
#include "host/own/host.h"
#include "kernels/restricted_product/restricted_product.h"
#include "reference/restricted_product.h"
#include "kernels/simd/loop_hints.h"
#include "plugin_calls.h"

namespace bench {
namespace {

constexpr int kRows = 4096;
constexpr int kCols = 8192;
constexpr int kListed = 1024;
constexpr std::int64_t kBytesRead = std::int64_t{kRows} * kListed * sizeof(double);

double value(std::uint64_t i) {
  return static_cast<double>((i * 0x9E3779B97F4A7C15ull) >> 11) * 0x1p-53 - 0.5;
}

struct ColmulData {
  std::vector<double> A, x, y, gamma;
};

// Made once, on first use: A is 256 MiB.
const ColmulData& colmul_data() {
  static const ColmulData d = [] {
    ColmulData v;
    v.A.resize(std::size_t{kRows} * kCols);
    for (std::size_t i = 0; i < v.A.size(); ++i) v.A[i] = value(i);
    v.x.resize(kCols);
    for (std::size_t i = 0; i < v.x.size(); ++i) v.x[i] = value((std::uint64_t{1} << 40) + i);
    v.y.resize(kRows);
    for (std::size_t i = 0; i < v.y.size(); ++i) v.y[i] = value((std::uint64_t{1} << 41) + i);
    v.gamma.resize(kListed);
    for (int k = 0; k < kListed; ++k) v.gamma[k] = static_cast<double>(k * 5237 % kCols + 1);
    return v;
  }();
  return d;
}

using Product = void (*)(double*, const double*, const double*, const double*, int, int, int);

template <typename Run>
void run_product(benchmark::State& state, int flag, Run run) {
  const ColmulData& d = colmul_data();
  std::vector<double> out(flag == 0 ? kRows : kListed);
  const std::vector<double>& v = flag == 0 ? d.x : d.y;
  for (auto _ : state) {
    run(out.data(), d.A.data(), v.data(), d.gamma.data(), kRows, kCols, kListed);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBytesRead);
}

// Reads every listed column once, in list order, into a few independent sums
// of whole registers: the bytes the products read, at the speed of a read.
TOOLBOX_INLINE_BODY double read_columns(const double* A, const double* gamma, int count) {
  constexpr int kLanes = 32;
  double sum[kLanes] = {};
  for (int k = 0; k < count; ++k) {
    const double* column = A + (static_cast<std::int64_t>(gamma[k]) - 1) * kRows;
    for (int r = 0; r < kRows; r += kLanes) {
      TOOLBOX_UNROLL
      for (int l = 0; l < kLanes; ++l) sum[l] += column[r + l];
    }
  }
  double total = 0.0;
  for (double s : sum) total += s;
  return total;
}

#if TOOLBOX_X86_DISPATCH
TOOLBOX_TARGET_AVX512 double read_columns_avx512(const double* A, const double* gamma, int count) {
  return read_columns(A, gamma, count);
}
TOOLBOX_TARGET_AVX2 double read_columns_avx2(const double* A, const double* gamma, int count) {
  return read_columns(A, gamma, count);
}
#endif

double read_columns_fallback(const double* A, const double* gamma, int count) {
  return read_columns(A, gamma, count);
}

double read_columns_widest(const double* A, const double* gamma, int count = kListed) {
#if TOOLBOX_X86_DISPATCH
  if (simd::supported(simd::Target::kAvx512)) return read_columns_avx512(A, gamma, count);
  if (simd::supported(simd::Target::kAvx2)) return read_columns_avx2(A, gamma, count);
#endif
  return read_columns_fallback(A, gamma, count);
}

// The same read with the listed columns shared among threads threads, each
// reading its part into sums of its own: what threads can read of them.
void run_shared_read(benchmark::State& state, int threads) {
  const ColmulData& d = colmul_data();
  std::vector<double> totals(static_cast<std::size_t>(threads));
  for (auto _ : state) {
    parallel::for_each_range(threads, kListed, 8, [&](std::int64_t begin, std::int64_t end, int p) {
      totals[static_cast<std::size_t>(p)] +=
          read_columns_widest(d.A.data(), d.gamma.data() + begin, static_cast<int>(end - begin));
    });
    benchmark::DoNotOptimize(totals.data());
  }
  state.SetBytesProcessed(state.iterations() * kBytesRead);
}

void run_read(benchmark::State& state) {
  const ColmulData& d = colmul_data();
  for (auto _ : state) benchmark::DoNotOptimize(read_columns_widest(d.A.data(), d.gamma.data()));
  state.SetBytesProcessed(state.iterations() * kBytesRead);
}

// One call as a host makes it: the inputs exist before timing, the result is
// created and released inside the call.
void run_plugin(benchmark::State& state, int flag) {
  const ownhost::Plugin& plugin = load_plugin(std::string(PLUGIN_DIR) + "/colmul.so");
  const ColmulData& d = colmul_data();
  const auto A = ownhost::make_real(kRows, kCols, d.A);
  const auto v = ownhost::make_column(flag == 0 ? d.x : d.y);
  const auto gamma = ownhost::make_column(d.gamma);
  const auto f = ownhost::make_scalar(flag);
  const std::vector<const mxArray*> inputs{A.get(), v.get(), gamma.get(), f.get()};
  time_plugin_calls(state, plugin, inputs, kBytesRead);
}

}  // namespace

void register_colmul_benchmarks() {
  const std::string shape = std::string("/") + std::to_string(kRows) + "x" + std::to_string(kCols) +
                            "/listed:" + std::to_string(kListed);
  benchmark::RegisterBenchmark(("colmul/read" + shape).c_str(), run_read);
  for (int t : thread_axis())
    benchmark::RegisterBenchmark(("colmul/read/threads:" + std::to_string(t) + shape).c_str(),
                                 [t](benchmark::State& s) { run_shared_read(s, t); })
        ->UseRealTime();
  for (int flag = 0; flag < 2; ++flag) {
    const std::string suffix = shape + "/flag:" + std::to_string(flag);
    const Product plain = flag == 0 ? restricted_product : restricted_transposed_product;
    const Product fast_plain = [](double* out, const double* A, const double* v, const double* g,
                                  int M, int N, int K) {
      restricted_product_for_target(simd::best(), out, A, v, g, M, N, K);
    };
    const Product fast_transposed = [](double* out, const double* A, const double* v,
                                       const double* g, int M, int N, int K) {
      restricted_transposed_product_for_target(simd::best(), out, A, v, g, M, N, K);
    };
    const Product fast = flag == 0 ? fast_plain : fast_transposed;
    benchmark::RegisterBenchmark(("colmul/plain" + suffix).c_str(),
                                 [flag, plain](benchmark::State& s) { run_product(s, flag, plain); });
    benchmark::RegisterBenchmark(("colmul/fast" + suffix).c_str(),
                                 [flag, fast](benchmark::State& s) { run_product(s, flag, fast); });
    for (simd::Target t : {simd::Target::kFallback, simd::Target::kAvx2, simd::Target::kAvx512}) {
      if (!simd::supported(t)) continue;
      benchmark::RegisterBenchmark(
          ("colmul/fast_" + std::string(simd::name(t)) + suffix).c_str(), [flag, t](benchmark::State& s) {
            run_product(s, flag,
                        [flag, t](double* out, const double* A, const double* v, const double* g, int M,
                                  int N, int K) {
                          if (flag == 0)
                            restricted_product_for_target(t, out, A, v, g, M, N, K);
                          else
                            restricted_transposed_product_for_target(t, out, A, v, g, M, N, K);
                        });
          });
    }
    for (int t : thread_axis())
      benchmark::RegisterBenchmark(
          ("colmul/fast/threads:" + std::to_string(t) + suffix).c_str(),
          [flag, t](benchmark::State& s) {
            run_product(s, flag,
                        [flag, t](double* out, const double* A, const double* v, const double* g,
                                  int M, int N, int K) {
                          if (flag == 0)
                            shared_restricted_product_for_target(simd::best(), out, A, v, g, M, N,
                                                                 K, {t});
                          else
                            shared_restricted_transposed_product_for_target(simd::best(), out, A,
                                                                            v, g, M, N, K, {t});
                        });
          })->UseRealTime();
    benchmark::RegisterBenchmark(("colmul/plugin" + suffix).c_str(),
                                 [flag](benchmark::State& s) { run_plugin(s, flag); });
  }
}

}  // namespace bench
