// The drivers of idyx.
#include <algorithm>
#include <cstddef>

#include "../kernels/wavelet1d/synthesis_level.h"
#include "drivers.h"
#include "levels_shared.h"

namespace {

// A synthesis level as run_levels_shared and run_levels_in_place take it.
struct SynthesisLevel : LevelFilters {
  void whole(double* out, const double* a, const double* d, int len) const {
    inv_wavelet_one_level_split_for_target(target, out, a, d, len, h0, h1, L, flag);
  }
  bool in_place(double* buffer, const double* d, int len) const {
    return inv_wavelet_one_level_in_place_for_target(target, buffer, d, len, h0, h1, L, flag);
  }
  level_parts::Interior interior(int len) const { return inv_wavelet_one_level_interior(len, L); }
  void edges(double* out, const double* a, const double* d, int len) const {
    inv_wavelet_one_level_edges(out, a, d, len, h0, h1, L, flag);
  }
  void pairs(double* out, const double* a, const double* d, int len, std::int64_t begin,
             std::int64_t end) const {
    inv_wavelet_one_level_pairs_for_target(target, out, a, d, len, h0, h1, L, begin, end);
  }
};

}  // namespace

// The synthesis levels, coarsest first, without copies or scratch, each
// rebuilding its approximation in place at the back of y and reading its
// details straight from x; with several workers and a long enough signal,
// between y and a scratch of n/2 doubles, the larger levels shared among
// threads.
void inv_wavelet_multi_level_for_target(simd::Target target, double* y, const double* x, int n,
                                        const double* h0, const double* h1, int L, int J, int flag,
                                        const WorkMemory& memory,
                                        const parallel::Workers& workers) {
  run_levels(SynthesisLevel{{target, h0, h1, L, flag}}, y, x, n, J, memory, workers);
}
