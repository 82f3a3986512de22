// Hints for the loops of the vectorised kernels, on the compilers that take
// them; elsewhere they expand to nothing and the loops stay correct.
#pragma once

#include <cstdint>

namespace waveletops {

// Fixed-length loops over lanes, rows or columns are unrolled completely, also
// where the compiler's own size limits would keep them as loops.
#if defined(__GNUC__) || defined(__clang__)
#define TOOLBOX_UNROLL _Pragma("GCC unroll 16")
#else
#define TOOLBOX_UNROLL
#endif

// The iterations of the next loop touch disjoint data even through pointers
// the compiler cannot tell apart.
#if defined(__clang__)
#define TOOLBOX_IVDEP _Pragma("clang loop vectorize(assume_safety)")
#elif defined(__GNUC__)
#define TOOLBOX_IVDEP _Pragma("GCC ivdep")
#elif defined(_MSC_VER)
#define TOOLBOX_IVDEP __pragma(loop(ivdep))
#else
#define TOOLBOX_IVDEP
#endif

// The next loop steps over groups of lanes whose inner lane loop is the one
// to vectorise; vectorising the outer loop instead would gather every lane.
// GCC leaves such loops alone by itself.
#if defined(__clang__)
#define TOOLBOX_GROUP_LOOP _Pragma("clang loop vectorize(disable)")
#else
#define TOOLBOX_GROUP_LOOP
#endif

// Asks for the cache line holding p ahead of its use, to be read or to be
// written. A hint only: it never faults, reads no value and changes no result.
#if defined(__GNUC__) || defined(__clang__)
#define TOOLBOX_PREFETCH_READ(p) __builtin_prefetch((p), 0, 3)
#define TOOLBOX_PREFETCH_WRITE(p) __builtin_prefetch((p), 1, 3)
#else
#define TOOLBOX_PREFETCH_READ(p) ((void)(p))
#define TOOLBOX_PREFETCH_WRITE(p) ((void)(p))
#endif

// Doubles in one cache line (64 bytes): the step of the loops that ask for
// lines ahead.
inline constexpr std::int64_t kCacheLineDoubles = 8;

}  // namespace waveletops
