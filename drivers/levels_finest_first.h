// The frame of the fast drivers whose levels run finest first, each turning
// the approximation of the finer level (the signal at level 0) into its own
// approximation and details: dyx and aidyx.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "kernels/parallel/thread_rule.h"
#include "kernels/parallel/workers.h"
#include "kernels/simd/loop_hints.h"
#include "kernels/work_memory.h"

namespace waveletops {

// The fewest outputs of a coarser level that all the threads of a shared call
// still share: below, the calling thread alone is quicker than a step of the
// pool.
inline constexpr std::int64_t kLeastSharedOutputs = std::int64_t{1} << 12;

// The threads of a call of n samples: shared, its levels take a fresh
// scratch of about n doubles where one thread takes n/2, so the finest level
// needs twice the shares of a plain pass (parallel::threads_for_values; it
// reads n values and writes n).
inline constexpr int kSharedCallShares = 2;
inline int call_threads(int n, const parallel::Workers& workers) {
  return parallel::threads_for_values(workers, 2 * std::int64_t{n}, kSharedCallShares);
}

// The threads a level of the given work takes in a call of call_threads
// threads: all of them down to kLeastSharedOutputs, so that each thread reads
// at every level what it wrote at the finer one.
inline int level_threads(std::int64_t work, int call_threads) {
  return work >= kLeastSharedOutputs ? call_threads : 1;
}

// Runs J ≥ 0 levels of n samples x into y; level(approximation, detail, in,
// len) turns len samples into len/2 of each (neither output overlapping in).
// Each level writes its details straight to their place in y and its
// approximation where the next level reads it, so that no approximation is
// copied.
//
// On one thread the approximations take turns in a scratch of n/2 doubles
// and the front of y: level 0 puts its approximation into the scratch; a
// level reading the scratch puts its approximation at the front of y; a level
// reading the front of y cannot write its details over its own input, so it
// writes both bands into the scratch and its details alone are copied into y
// (n/6 values over all levels instead of n). Such a call is too small to
// share any step (call_threads), so the copies run on the calling thread.
//
// A call shared among threads (shared) instead gives each level's
// approximation a region of its own, level j's at scratch + n − n/2^j (a
// scratch of n − n/2^(J−1) doubles), and copies nothing: as no two levels
// write the same memory, each line is written by the same thread call after
// call and never has to be fetched from another core's cache.
//
// The last level's approximation always ends in y. Zero levels copy x.
template <class Level>
void run_levels_finest_first(Level level, double* y, const double* x, int n, int J,
                             const WorkMemory& memory, bool shared) {
  if (J == 0) {
    std::copy(x, x + n, y);
    return;
  }
  if (shared) {
    // Every scratch entry is written before it is read: no zero fill.
    double* scratch = nullptr;
    if (J >= 2)
      scratch = memory.unfilled_array<double>(
          static_cast<std::size_t>(std::int64_t{n} - (std::int64_t{n} >> (J - 1))));
    const double* in = x;
    for (int j = 0; j < J; ++j) {
      const int len = n >> j;
      double* approximation = j + 1 == J ? y : scratch + (n - std::int64_t{len});
      level(approximation, y + len / 2, in, len);
      in = approximation;
    }
    if (scratch) memory.release(scratch);
    return;
  }
  // Every scratch entry is written before it is read: no zero fill. One level
  // needs none.
  double* scratch = nullptr;
  if (J >= 2) scratch = memory.unfilled_array<double>(static_cast<std::size_t>(n / 2));
  const double* in = x;
  int m = n;
  for (int j = 0; j < J; ++j) {
    const int half = m / 2;
    const bool last = j + 1 == J;
    if (in == scratch || (in == x && last)) {
      level(y, y + half, in, m);
      in = y;
    } else if (in == x) {
      level(scratch, y + half, in, m);
      in = scratch;
    } else {  // in is the front of y
      level(scratch, scratch + half, in, m);
      std::copy(scratch + half, scratch + 2 * half, y + half);
      if (last) std::copy(scratch, scratch + half, y);
      in = scratch;
    }
    m = half;
  }
  if (scratch) memory.release(scratch);
}

}  // namespace waveletops
