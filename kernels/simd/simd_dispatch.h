// Run-time choice of instruction set for the vectorised kernels.
//
// The fast kernels are plain, branch-free C++ loops that the compiler
// vectorises across outputs. Each such loop is written once as an inline body
// and compiled into one wrapper per target below; the caller picks the widest
// wrapper this processor runs. One binary thus runs on any x86-64 processor
// and uses AVX2 or AVX-512 where present. On other compilers and processors
// (MSVC, aarch64, i386) only the fallback wrapper exists, built for the
// baseline of the build (SSE2 on x86-64, NEON on aarch64).
//
// Vectorising across outputs keeps every output's terms in their sequential
// order, and contraction into fused multiply-add is off for the whole build,
// so every target gives bit-identical results.
#pragma once

namespace simd {

enum class Target { kFallback, kAvx2, kAvx512 };

// Whether this processor and its operating system run code built for the
// target. The fallback is always supported.
bool supported(Target target);

// The widest supported target; asked on every call, the answer is a read of
// the processor's feature bits, with nothing cached.
Target best();

// The target's name, for test and benchmark labels.
const char* name(Target target);

}  // namespace simd

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TOOLBOX_X86_DISPATCH 1
#define TOOLBOX_TARGET_AVX2 __attribute__((target("avx2")))
#if defined(__clang__)
#define TOOLBOX_TARGET_AVX512 __attribute__((target("avx512f")))
#else
// Under its generic tuning GCC reloads the operands of the two-source
// permutes that gather every other sample, and the loop becomes bound by
// loads; the Skylake-AVX512 tuning keeps them in registers. Tuning changes
// only the schedule, never the instructions a processor must have.
#define TOOLBOX_TARGET_AVX512 \
  __attribute__((target("avx512f,tune=skylake-avx512,prefer-vector-width=512")))
#endif
#else
#define TOOLBOX_X86_DISPATCH 0
#endif

// Loop bodies are forced inline so that each target's wrapper compiles its
// own copy with that target's instructions.
#if defined(_MSC_VER) && !defined(__clang__)
#define TOOLBOX_INLINE_BODY __forceinline
#else
#define TOOLBOX_INLINE_BODY __attribute__((always_inline)) inline
#endif

// The output and input of a kernel never overlap; saying so spares the
// compiler run-time overlap checks.
#define TOOLBOX_RESTRICT __restrict

// Compiles one inline loop body once per target and defines the chooser:
//   TOOLBOX_PER_TARGET(interior, interior_body, (double* out, int64_t n), (out, n))
// defines interior_fallback, on x86 also interior_avx2 and interior_avx512,
// each calling interior_body(out, n) so that each gets its own copy built
// with its target's instructions, and interior_for(simd::Target), which
// returns the wrapper for a target, the fallback when this processor does
// not run the target. Elsewhere only the fallback exists.
#define TOOLBOX_PER_TARGET(name, body, params, args) \
  TOOLBOX_PER_TARGET_IMPL_(name, body, body, body, params, args)

// The same for a body that takes the number of doubles in its target's
// registers as its template argument: body<2> (SSE2, NEON), body<4> (AVX2),
// body<8> (AVX-512).
#define TOOLBOX_PER_TARGET_LANES(name, body, params, args) \
  TOOLBOX_PER_TARGET_IMPL_(name, body<2>, body<4>, body<8>, params, args)

namespace simd {

// The doubles in one register of a target this processor runs: the template
// argument TOOLBOX_PER_TARGET_LANES hands that target's body.
constexpr int lanes(Target target) {
  return target == Target::kAvx512 ? 8 : target == Target::kAvx2 ? 4 : 2;
}

}  // namespace simd

#define TOOLBOX_PER_TARGET_IMPL_(name, fallback_body, avx2_body, avx512_body, params, args) \
  void name##_fallback params { fallback_body args; }                                     \
  TOOLBOX_PER_TARGET_WIDE_(name, avx2_body, avx512_body, params, args)                    \
  decltype(&name##_fallback) name##_for(simd::Target target) {                             \
    if (!simd::supported(target)) target = simd::Target::kFallback;                        \
    TOOLBOX_PER_TARGET_PICK_(name, target)                                                 \
    return name##_fallback;                                                                \
  }

#if TOOLBOX_X86_DISPATCH
#define TOOLBOX_PER_TARGET_WIDE_(name, avx2_body, avx512_body, params, args) \
  TOOLBOX_TARGET_AVX2 void name##_avx2 params { avx2_body args; }           \
  TOOLBOX_TARGET_AVX512 void name##_avx512 params { avx512_body args; }
#define TOOLBOX_PER_TARGET_PICK_(name, target)                 \
  if (target == simd::Target::kAvx512) return name##_avx512; \
  if (target == simd::Target::kAvx2) return name##_avx2;
#else
#define TOOLBOX_PER_TARGET_WIDE_(name, avx2_body, avx512_body, params, args)
#define TOOLBOX_PER_TARGET_PICK_(name, target)
#endif
