// The drivers of idyx2.
#include <algorithm>
#include <cstddef>

#include "kernels/wavelet1d/synthesis_level.h"
#include "kernels/wavelet2d/synthesis_level2d.h"
#include "drivers.h"
#include "image_scratch.h"

namespace waveletops {

// The levels, coarsest first, by the 2-D level kernel, which synthesises the
// columns where the row pass wants them and the rows a strip at a time over
// whole columns; the two scratch buffers are its work memory. With several
// workers each level shares its columns and strips among as many threads as
// its block gains from.
void inv_wavelet_multi_level2D_for_target(simd::Target target, double* y, const double* w, int M,
                                          int N, const double* h0, const double* h1, int L, int J,
                                          int flag, const WorkMemory& memory,
                                          const parallel::Workers& workers) {
  with_shared_image_scratch(
      y, w, M, N, J, memory, workers,
      [&](double* scratch1, double* scratch2, int longest, const ImageCrews& crews) {
        int m = M >> J, n = N >> J;
        for (int e = J - 1; e >= 0; --e) {
          m <<= 1;
          n <<= 1;
          inv_wavelet_level2D_for_target(target, y, w, M, m, n, e != J - 1, h0, h1, L, flag,
                                         scratch1, scratch2, longest, crews.for_block(m, n));
        }
      });
}

}  // namespace waveletops
