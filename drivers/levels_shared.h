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

// The threads for a level of len outputs, which reads len values and writes
// len (parallel::threads_for_values).
inline int level_threads(std::int64_t len, const parallel::Workers& workers) {
  return parallel::threads_for_values(workers, 2 * len);
}

// Shared, the levels run out of place, through a fresh scratch of n/2
// doubles that the levels in place never touch, and the coarser levels too
// small to share run there on the calling thread: the finest level needs
// twice the shares of a plain pass for the call to be worth sharing.
inline constexpr int kSharedLevelsShares = 2;
inline bool levels_worth_sharing(int n, const parallel::Workers& workers) {
  return parallel::threads_for_values(workers, 2 * std::int64_t{n}, kSharedLevelsShares) > 1;
}

// Runs J ≥ 1 levels on the leading n/2^j entries, j = J − 1 … 0, between y
// and a scratch of n/2 doubles from memory: level j writes its len = n/2^j
// outputs to the front of y when j is even and of the scratch when j is odd,
// reading its approximation from the front of the other (the coarsest level
// from w) and its details from w + len/2, so that the finest level fills y.
// The level supplies
//   level.whole(out, approximation, details, len)   the split form;
//   level.interior(len)                            its level_parts::Interior;
//   level.edges(out, approximation, details, len)   its edge outputs;
//   level.pairs(out, approximation, details, len, begin, end)
//                                                  interior pairs [begin, end).
// A level of enough interior pairs computes its edges on the calling thread,
// then shares its pairs among the workers in one share each, share p again
// to participant p level after level: the approximation a thread reads is
// what it wrote at the coarser level.
template <class Level>
void run_levels_shared(const Level& level, double* y, const double* w, int n, int J,
                       const WorkMemory& memory, const parallel::Workers& workers) {
  double* scratch = nullptr;
  // Every scratch entry is written before it is read: no zero fill. One level
  // needs none.
  if (J >= 2) scratch = memory.unfilled_array<double>(static_cast<std::size_t>(n / 2));
  for (int j = J - 1; j >= 0; --j) {
    const int len = n >> j;
    double* out = j % 2 == 0 ? y : scratch;
    const double* approximation = j == J - 1 ? w : (j % 2 == 0 ? scratch : y);
    const double* details = w + len / 2;
    const level_parts::Interior interior = level.interior(len);
    const int threads = level_threads(len, workers);
    if (threads <= 1) {
      level.whole(out, approximation, details, len);
      continue;
    }
    level.edges(out, approximation, details, len);
    // Shares of whole cache lines of outputs where the interior starts on one.
    parallel::for_each_share(workers.team(threads), interior.pairs, kCacheLineDoubles / 2,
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
  if (J > 0 && levels_worth_sharing(n, workers))
    run_levels_shared(level, y, w, n, J, memory, workers);
  else
    run_levels_in_place(level, y, w, n, J, memory);
}

}  // namespace waveletops
