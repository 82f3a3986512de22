// The machine's limit for the wavelet kernels' arithmetic: independent
// multiplications, each with an addition beside it (no fused multiply-add,
// as the kernels are built), in the widest registers this processor runs.
// A wavelet output of L taps needs L of each, so a driver's multiplications
// over this rate is the least time its arithmetic takes in the fixed order
// of its terms, whatever its memory does.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "benchmarks.h"
#include "kernels/simd/simd_dispatch.h"

namespace waveletops {

namespace bench {

namespace {

constexpr int kChains = 10;  // enough independent additions to hide their latency
constexpr std::int64_t kRounds = 1 << 20;

#if TOOLBOX_X86_DISPATCH
template <int Lanes>
struct Register {
  typedef double Type __attribute__((vector_size(8 * Lanes)));
};

// Named registers rather than arrays, which GCC keeps on the stack.
#define TOOLBOX_CHAINS(X) X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9)

// acc += x·b on kChains registers of Lanes doubles, kRounds times; the empty
// asm keeps x from being taken as loop-invariant.
template <int Lanes>
TOOLBOX_INLINE_BODY double multiply_add_body() {
  using Vec = typename Register<Lanes>::Type;
  Vec b = {};
  for (int l = 0; l < Lanes; ++l) b[l] = 0.9999999;
#define TOOLBOX_START(i)  \
  Vec acc##i = {}, x##i = {}; \
  for (int l = 0; l < Lanes; ++l) x##i[l] = 0.5 + i;
  TOOLBOX_CHAINS(TOOLBOX_START)
  for (std::int64_t k = 0; k < kRounds; ++k) {
#define TOOLBOX_STEP(i) acc##i = acc##i + x##i * b;
    TOOLBOX_CHAINS(TOOLBOX_STEP)
#define TOOLBOX_KEEP(i) __asm__ volatile("" : "+v"(x##i));
    TOOLBOX_CHAINS(TOOLBOX_KEEP)
  }
  double sum = 0.0;
#define TOOLBOX_SUM(i) \
  for (int l = 0; l < Lanes; ++l) sum += acc##i[l];
  TOOLBOX_CHAINS(TOOLBOX_SUM)
  return sum;
}
#undef TOOLBOX_START
#undef TOOLBOX_STEP
#undef TOOLBOX_KEEP
#undef TOOLBOX_SUM
#undef TOOLBOX_CHAINS

double multiply_add_fallback() { return multiply_add_body<2>(); }
TOOLBOX_TARGET_AVX2 double multiply_add_avx2() { return multiply_add_body<4>(); }
TOOLBOX_TARGET_AVX512 double multiply_add_avx512() { return multiply_add_body<8>(); }
#endif

}  // namespace

void register_arithmetic_benchmarks() {
#if TOOLBOX_X86_DISPATCH
  // Real time, so that it compares with the memcpy and driver cases.
  benchmark::RegisterBenchmark("arithmetic/multiply_add", [](benchmark::State& state) {
    const simd::Target target = simd::best();
    const int lanes = target == simd::Target::kAvx512 ? 8 : target == simd::Target::kAvx2 ? 4 : 2;
    for (auto _ : state) {
      double sum = target == simd::Target::kAvx512 ? multiply_add_avx512()
                   : target == simd::Target::kAvx2 ? multiply_add_avx2()
                                                   : multiply_add_fallback();
      benchmark::DoNotOptimize(sum);
    }
    // Scalar multiplications (each with its addition) a second.
    state.counters["multiplications"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kRounds * kChains * lanes,
        benchmark::Counter::kIsRate);
  })->UseRealTime();
#endif
}

}  // namespace bench

}  // namespace waveletops
