// A loop over pairs of outputs that read two streams of coefficients.
//
// The processor's own prefetchers follow two concurrent read streams poorly:
// from memory the synthesis level, which reads two, took far longer over the
// same columns than the analysis level, which reads one, until the requests
// below closed most of the gap. So the loop runs in blocks of kBlock iterations
// and, before each block, asks for the cache lines of both streams kAhead
// values on. Blocks of fixed length keep the loop vectorised as one; a
// prefetch inside the loop body would stop the compiler from vectorising it.
// With everything in cache the blocks cost a little, the requests then being
// pure overhead.
#pragma once

#include <cstdint>

#include "loop_hints.h"
#include "simd_dispatch.h"

namespace waveletops {

namespace stream_prefetch {

inline constexpr std::int64_t kBlock = 64;
inline constexpr std::int64_t kAhead = 256;

// body(u) for u = 0 … count − 1 in that order; iteration u reads first[u + i]
// and second[u + i] for small i ≥ 0 (the requests are hints and never
// fault, wherever they point).
template <class Body>
TOOLBOX_INLINE_BODY void for_each(const double* first, const double* second, std::int64_t count,
                                  Body body) {
  std::int64_t u0 = 0;
  for (; u0 + kBlock <= count; u0 += kBlock) {
    for (std::int64_t l = 0; l < kBlock; l += kCacheLineDoubles) {
      TOOLBOX_PREFETCH_READ(first + u0 + kAhead + l);
      TOOLBOX_PREFETCH_READ(second + u0 + kAhead + l);
    }
    for (std::int64_t u = u0; u < u0 + kBlock; ++u) body(u);
  }
  for (std::int64_t u = u0; u < count; ++u) body(u);
}

}  // namespace stream_prefetch

}  // namespace waveletops
