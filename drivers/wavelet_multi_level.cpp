// The drivers of dyx.
#include <algorithm>
#include <cstddef>

#include "kernels/wavelet1d/analysis_level.h"
#include "kernels/parallel/thread_rule.h"
#include "kernels/simd/loop_hints.h"
#include "drivers.h"
#include "levels_finest_first.h"

namespace waveletops {

// The fast levels in the frame of levels_finest_first.h. With several
// workers and a finest level of enough outputs, every level of at least
// kLeastSharedOutputs outputs shares them among all the call's threads, one
// share each, share p again to participant p level after level: the samples
// a thread reads are the approximation it wrote at the finer level. The next
// level starts when every share is done.
void wavelet_multi_level_for_target(simd::Target target, double* y, const double* x, int n,
                                    const double* h0, const double* h1, int L, int J, int flag,
                                    const WorkMemory& memory,
                                    const parallel::Workers& workers) {
  const int threads_of_call = parallel::threads_for_signal_levels(workers, n, J);
  const auto level = [&](double* approximation, double* detail, const double* in, int len) {
    const int threads = level_threads(len / 2, threads_of_call);
    if (threads <= 1) {
      wavelet_one_level_split_for_target(target, approximation, detail, in, len, h0, h1, L, flag);
      return;
    }
    parallel::for_each_share(workers.team(threads), len / 2, kCacheLineDoubles,
                             [&](std::int64_t begin, std::int64_t end, int) {
                               wavelet_one_level_range_for_target(target, approximation, detail,
                                                                  in, len, h0, h1, L, flag, begin,
                                                                  end);
                             });
  };
  run_levels_finest_first(level, y, x, n, J, memory, threads_of_call > 1);
}

}  // namespace waveletops
