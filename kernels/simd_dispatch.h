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
