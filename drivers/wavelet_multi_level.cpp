// The drivers of dyx.
#include <algorithm>
#include <cstddef>

#include "../kernels/wavelet1d/analysis_level.h"
#include "../kernels/simd/loop_hints.h"
#include "drivers.h"

namespace {

// Outputs of a level for each thread that shares it; levels of fewer than
// twice as many stay on the calling thread.
constexpr std::int64_t kOutputsPerThread = std::int64_t{1} << 13;

}  // namespace

// Each fast level writes its details straight to their place in y and its
// approximation where the next level reads it, so that no approximation is
// copied: level 0 puts its approximation into a scratch of n/2 doubles; a
// level reading the scratch puts its approximation at the front of y; a level
// reading the front of y cannot write its details over its own input, so it
// writes both bands into the scratch and its details alone are copied into y
// (n/6 values over all levels instead of n). The last level's approximation
// always ends in y.
void wavelet_multi_level_for_target(simd::Target target, double* y, const double* x, int n,
                                    const double* h0, const double* h1, int L, int J, int flag,
                                    const WorkMemory& memory,
                                    const parallel::Workers& workers) {
  if (J == 0) {
    std::copy(x, x + n, y);
    return;
  }
  // Every scratch entry is written before it is read: no zero fill. One level
  // needs none.
  double* scratch = nullptr;
  if (J >= 2) scratch = memory.unfilled_array<double>(static_cast<std::size_t>(n / 2));
  // With several workers, a level of enough outputs shares them among
  // threads, one share each, share p again to participant p level after
  // level: the samples a thread reads are the approximation it wrote at the
  // finer level. The next level starts when every share is done.
  const auto level = [&](double* approximation, double* detail, const double* in, int len) {
    const int threads = workers.for_work(len / 2, kOutputsPerThread);
    if (threads <= 1) {
      wavelet_one_level_split_for_target(target, approximation, detail, in, len, h0, h1, L, flag);
      return;
    }
    parallel::for_each_share(threads, len / 2, kCacheLineDoubles,
                             [&](std::int64_t begin, std::int64_t end, int) {
                               wavelet_one_level_range_for_target(target, approximation, detail,
                                                                  in, len, h0, h1, L, flag, begin,
                                                                  end);
                             });
  };
  // A level's band copied once the level is done, shared like its outputs.
  const auto copy_band = [&](const double* from, double* to, int count) {
    parallel::for_each_share(workers.for_work(count, kOutputsPerThread), count, kCacheLineDoubles,
                             [&](std::int64_t begin, std::int64_t end, int) {
                               std::copy(from + begin, from + end, to + begin);
                             });
  };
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
      copy_band(scratch + half, y + half, half);
      if (last) copy_band(scratch, y, half);
      in = scratch;
    }
    m = half;
  }
  if (scratch) memory.release(scratch);
}
