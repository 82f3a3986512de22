// The drivers of dyx2.
#include <algorithm>
#include <cstddef>

#include "kernels/wavelet1d/analysis_level.h"
#include "kernels/wavelet2d/analysis_level2d.h"
#include "drivers.h"
#include "image_scratch.h"

namespace waveletops {

// J levels, finest first, by the 2-D level kernel, which transforms the
// columns where the row pass wants them and the rows a strip at a time over
// whole columns; the two scratch buffers are its work memory. With several
// workers each level shares its columns and strips among as many threads as
// its block gains from.
void wavelet_multi_level2D_for_target(simd::Target target, double* y, const double* x, int M, int N,
                                      const double* h0, const double* h1, int L, int J, int flag,
                                      const WorkMemory& memory, const parallel::Workers& workers) {
  with_shared_image_scratch(
      y, x, M, N, J, memory, workers,
      [&](double* scratch1, double* scratch2, int longest, const ImageCrews& crews) {
        int m = M, n = N;
        for (int j = 0; j < J; ++j) {
          wavelet_level2D_for_target(target, y, j == 0 ? x : nullptr, M, m, n, h0, h1, L, flag,
                                     scratch1, scratch2, longest, crews.for_block(m, n));
          m >>= 1;
          n >>= 1;
        }
      });
}

}  // namespace waveletops
