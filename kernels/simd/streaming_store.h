// Stores that bypass the caches, for a pass whose output is not read again
// soon and whose lines are not in cache: a plain store to such a line first
// reads it from memory, so a pass that writes a block of that size moves it
// through memory twice. On x86-64 these are SSE2's non-temporal stores (in
// every x86-64 processor, and in MSVC as well as GCC and Clang), used for
// whole cache lines only, since a line written in part that way costs more
// than the read it saves; elsewhere they are plain stores. Either way the
// values stored are the same.
#pragma once

#include <cstdint>

#include "loop_hints.h"
#include "simd_dispatch.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TOOLBOX_STREAMING_STORES 1
#else
#define TOOLBOX_STREAMING_STORES 0
#endif

namespace waveletops {

namespace streaming {

// Whether store_line bypasses the caches on this target.
inline constexpr bool kBypassesCache = TOOLBOX_STREAMING_STORES != 0;

// How many doubles from p on lie before the next cache line boundary (0 when
// p starts a line).
inline std::int64_t doubles_to_line(const double* p) {
  const auto offset = reinterpret_cast<std::uintptr_t>(p) % (kCacheLineDoubles * sizeof(double));
  return offset == 0 ? 0
                     : static_cast<std::int64_t>((kCacheLineDoubles * sizeof(double) - offset) /
                                                 sizeof(double));
}

// The cache line at `to` (which starts a line) gets the kCacheLineDoubles
// values at `from`.
TOOLBOX_INLINE_BODY void store_line(double* to, const double* from) {
#if TOOLBOX_STREAMING_STORES
  for (int k = 0; k < kCacheLineDoubles; k += 2) _mm_stream_pd(to + k, _mm_loadu_pd(from + k));
#else
  for (int k = 0; k < kCacheLineDoubles; ++k) to[k] = from[k];
#endif
}

// count doubles from `from` to `to`: the whole cache lines by store_line,
// the parts of a line at either end by plain stores; after_line(k) runs
// after the k-th whole line (k = 0, 1, …), for a pass that asks for other
// lines while its stores go out.
template <class AfterLine>
inline void store_doubles(double* to, const double* from, std::int64_t count,
                          AfterLine after_line) {
  std::int64_t r = doubles_to_line(to) < count ? doubles_to_line(to) : count;
  for (std::int64_t k = 0; k < r; ++k) to[k] = from[k];
  for (std::int64_t line = 0; r + kCacheLineDoubles <= count; r += kCacheLineDoubles, ++line) {
    store_line(to + r, from + r);
    after_line(line);
  }
  for (; r < count; ++r) to[r] = from[r];
}

inline void store_doubles(double* to, const double* from, std::int64_t count) {
  store_doubles(to, from, count, [](std::int64_t) {});
}

// Orders the streaming stores before every later store, as plain stores are
// ordered; a pass that used store_line calls it before it returns.
inline void fence() {
#if TOOLBOX_STREAMING_STORES
  _mm_sfence();
#endif
}

}  // namespace streaming

}  // namespace waveletops
