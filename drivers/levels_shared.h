// The frame of idyx's and adyx's levels when several threads may share them.
// In place (levels_in_place.h) a level's outputs overwrite its own
// approximation, so its outputs could only be computed in order; here each
// level writes where it reads nothing, and its outputs may be computed in any
// order, by several threads at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "kernels/parallel/thread_rule.h"
#include "kernels/parallel/workers.h"
#include "kernels/simd/loop_hints.h"
#include "kernels/simd/simd_dispatch.h"
#include "kernels/wavelet1d/level_parts.h"
#include "kernels/work_memory.h"
#include "drivers/levels_in_place.h"

namespace waveletops {

// What every level of one call shares: the target and the filters.
struct LevelFilters {
  simd::Target target;
  const double* h0;
  const double* h1;
  int L;
  int flag;
};

// The fewest interior pairs of a coarser level that all the threads of a
// shared call still share: below, the calling thread alone is quicker than a
// step of the pool.
inline constexpr std::int64_t kLeastSharedPairs = std::int64_t{1} << 12;

// The levels whose regions lie in a scratch of their own in a shared call,
// the finest ones; the coarser regions lie in memory that a finer level
// overwrites later (shared_scratch_values, run_levels_shared).
inline constexpr int kScratchRegions = 4;

// The scratch of a shared call of J ≥ 2 levels on n samples: the regions of
// levels 1 … min(J − 1, kScratchRegions), 15n/16 doubles at most.
inline std::int64_t shared_scratch_values(int n, int J) {
  return std::int64_t{n} - (std::int64_t{n} >> std::min(J - 1, kScratchRegions));
}

// Runs J ≥ 1 levels on the leading n/2^j entries, j = J − 1 … 0, on team,
// the threads parallel::threads_for_signal_levels gives: level j writes its
// len = n/2^j outputs to a region of its own, reading its approximation from
// the region of level j + 1 (the coarsest level from w) and its details from
// w + len/2, so that the finest level fills y. The regions of levels 1 … 4 lie in the
// scratch (shared_scratch_values), level j's at scratch + n − 2·n/2^j; those
// of levels 5 … J − 1, read and written before the finest level writes
// anything, lie in y, level j's at y + n/16 − 2·n/2^j, apart from each other.
// The finest level's threads overwrite those regions in y, which other
// threads mostly wrote, so their lines cross between cores, twice a call:
// with more of them in y (a scratch of 7n/8, 3n/4 or n/2) the shared calls
// were slower; with none (a scratch of n − n/2^(J−1), about the size of the
// result) the C library handed the memory back after each call and faulted
// it in again (bench/NOTES.md).
// The level supplies
//   level.whole(out, approximation, details, len)   the split form;
//   level.interior(len)                            its level_parts::Interior;
//   level.edges(out, approximation, details, len)   its edge outputs;
//   level.pairs(out, approximation, details, len, begin, end)
//                                                  interior pairs [begin, end).
// Every level of at least kLeastSharedPairs interior pairs computes its edges
// on the calling thread, then shares its pairs among all the call's threads,
// share p to participant p level after level: the approximation a thread
// reads is what it wrote at the coarser level. The coarser levels run whole
// on the calling thread.
template <class Level>
void run_levels_shared(const Level& level, double* y, const double* w, int n, int J,
                       const WorkMemory& memory, const parallel::Team& team) {
  double* scratch = nullptr;
  // Every scratch entry is written before it is read: no zero fill. One level
  // needs none.
  if (J >= 2)
    scratch = memory.unfilled_array<double>(static_cast<std::size_t>(shared_scratch_values(n, J)));
  const auto region = [&](int j) {
    if (j == 0) return y;
    if (j <= kScratchRegions) return scratch + (n - 2 * std::int64_t{n >> j});
    return y + ((std::int64_t{n} >> kScratchRegions) - 2 * std::int64_t{n >> j});
  };
  for (int j = J - 1; j >= 0; --j) {
    const int len = n >> j;
    double* out = region(j);
    const double* approximation = j == J - 1 ? w : region(j + 1);
    const double* details = w + len / 2;
    const level_parts::Interior interior = level.interior(len);
    if (interior.pairs < kLeastSharedPairs) {
      level.whole(out, approximation, details, len);
      continue;
    }
    level.edges(out, approximation, details, len);
    // Shares of whole cache lines of outputs where the interior starts on one.
    parallel::for_each_share(team, interior.pairs, kCacheLineDoubles / 2,
                             [&](std::int64_t begin, std::int64_t end, int) {
                               level.pairs(out, approximation, details, len, begin, end);
                             });
  }
  if (scratch) memory.release(scratch);
}

// The J levels shared among threads when the finest is worth sharing, else in
// place with no scratch (levels_in_place.h).
template <class Level>
void run_levels(const Level& level, double* y, const double* w, int n, int J,
                const WorkMemory& memory, const parallel::Workers& workers) {
  const int threads = J > 0 ? parallel::threads_for_signal_levels(workers, n, J) : 1;
  if (threads > 1)
    run_levels_shared(level, y, w, n, J, memory, workers.team(threads));
  else
    run_levels_in_place(level, y, w, n, J, memory);
}

}  // namespace waveletops
