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

// The threads a level of the given work takes in a call of call_threads
// threads: all of them down to kLeastSharedOutputs, so that each thread reads
// at every level what it wrote at the finer one.
inline int level_threads(std::int64_t work, int call_threads) {
  return work >= kLeastSharedOutputs ? call_threads : 1;
}

// The approximations that take regions of their own in a shared call's
// scratch, the finest ones (run_levels_finest_first).
inline constexpr int kScratchApproximations = 4;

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
// share any step (parallel::threads_for_signal_levels), so the copies run
// on the calling thread.
//
// A call shared among threads (shared) instead reads each approximation
// from memory that none of the level's outputs overlap, and copies nothing:
// the approximations of levels 0 … 3 go to regions of their own in a
// scratch of n − n/2^min(J−1, 4) doubles (15n/16 at most), level j's at
// scratch + n − n/2^j, and those of levels j ≥ 4, once level 1 has read level
// 0's, to scratch + n/16 − n/2^j, apart from each other. Those later regions
// are mostly written by other threads than wrote level 0's, so their lines
// cross between cores: with more of them there (a scratch of 7n/8 or 3n/4)
// the shared calls were slower; with none (a scratch of n − n/2^(J−1), about the
// size of the result) the C library handed the memory back after each call
// and faulted it in again (bench/NOTES.md). Level 1's approximation cannot
// go to y: the free front of y is only half its length.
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
      scratch = memory.unfilled_array<double>(static_cast<std::size_t>(
          std::int64_t{n} - (std::int64_t{n} >> std::min(J - 1, kScratchApproximations))));
    const auto region = [&](int j) {
      if (j < kScratchApproximations) return scratch + (n - std::int64_t{n >> j});
      return scratch + ((std::int64_t{n} >> kScratchApproximations) - std::int64_t{n >> j});
    };
    const double* in = x;
    for (int j = 0; j < J; ++j) {
      const int len = n >> j;
      double* approximation = j + 1 == J ? y : region(j);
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
