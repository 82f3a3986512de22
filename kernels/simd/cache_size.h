// The sizes of the caches the processor reports for the calling core: the
// largest, for choosing between a pass that wants its data in cache and one
// that streams it from memory; the core's own, for how much work a thread
// needs to gain (kernels/parallel/thread_rule.h).
#pragma once

#include <cstdint>

namespace waveletops {

namespace simd {

// Bytes of the last-level cache (data or unified) as the processor's CPUID
// describes it (x86-64 and x86, GCC and Clang); 0 when it cannot be read.
// Read once, on first use.
std::int64_t last_level_cache_bytes();

// Bytes of the level-2 data or unified cache, each core's own on the
// processors this reads (0 when it cannot be read). Read once, on first use.
std::int64_t core_cache_bytes();

}  // namespace simd

}  // namespace waveletops
