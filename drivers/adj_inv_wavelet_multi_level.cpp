// The drivers of aidyx: the transpose of idyx's levels, finest first.
#include <algorithm>
#include <cstddef>

#include "kernels/parallel/thread_rule.h"
#include "kernels/simd/loop_hints.h"
#include "kernels/wavelet1d/transposed_synthesis_level.h"
#include "drivers.h"
#include "levels_finest_first.h"
#include "transposed_synthesis_filters.h"

namespace waveletops {

// The fast levels in the frame of levels_finest_first.h. With several
// workers and a finest level of enough interior coefficients, every level of
// at least kLeastSharedOutputs of them computes its edges on the calling
// thread and shares its interior among all the call's threads, share p again
// to participant p level after level.
void adj_inv_wavelet_multi_level_for_target(simd::Target target, double* y, const double* x,
                                            int n, const double* h0, const double* h1, int L,
                                            int J, int flag, const WorkMemory& memory,
                                            const parallel::Workers& workers) {
  const ReversedFilters reversed(h0, h1, L, flag, memory);
  const TransposedSynthesisFilters& filters = reversed.filters();
  const int threads_of_call = parallel::threads_for_signal_levels(workers, n, J);
  const auto level = [&](double* approximation, double* detail, const double* in, int len) {
    const CoefficientRange interior = adj_inv_wavelet_one_level_interior(len, L, flag);
    const int threads = level_threads(interior.end - interior.begin, threads_of_call);
    if (threads <= 1) {
      adj_inv_wavelet_one_level_split_for_target(target, approximation, detail, in, len, filters);
      return;
    }
    adj_inv_wavelet_one_level_edges(approximation, detail, in, len, filters);
    parallel::for_each_share(workers.team(threads), interior.end - interior.begin,
                             kCacheLineDoubles, [&](std::int64_t begin, std::int64_t end, int) {
                               adj_inv_wavelet_one_level_interior_for_target(
                                   target, approximation, detail, in, len, filters,
                                   interior.begin + begin, interior.begin + end);
                             });
  };
  run_levels_finest_first(level, y, x, n, J, memory, threads_of_call > 1);
}

}  // namespace waveletops
