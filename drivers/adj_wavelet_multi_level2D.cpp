// The drivers of adyx2.
#include <algorithm>
#include <cstddef>

#include "../kernels/wavelet1d/adjoint_level.h"
#include "../kernels/wavelet2d/adjoint_level2d.h"
#include "drivers.h"
#include "image_scratch.h"

// Each level by the 2-D adjoint level kernel, which transforms its rows a
// strip at a time over whole columns and then its columns where they lie,
// and takes the elements that are still w's straight from w, so that no pass
// copies w into y first. The two scratch buffers are its work memory; with
// several workers each level shares its strips and columns among as many
// threads as its block gains from.
void adj_wavelet_multi_level2D_for_target(simd::Target target, double* y, const double* w, int M,
                                          int N, const double* h0, const double* h1, int L, int J,
                                          int flag, const WorkMemory& memory,
                                          const parallel::Workers& workers) {
  with_shared_image_scratch(
      y, w, M, N, J, memory, workers,
      [&](double* scratch1, double* scratch2, int longest, const ImageCrews& crews) {
        for (int j = J - 1; j >= 0; --j) {
          const int m = M >> j, n = N >> j;
          // The coarser levels have worked on the top-left m/2 × n/2 block
          // only; the rest of this level's block is still w's.
          const bool coarsest = j == J - 1;
          adj_wavelet_level2D_for_target(target, y, w, M, m, n, coarsest ? 0 : m / 2,
                                         coarsest ? 0 : n / 2, h0, h1, L, flag, scratch1,
                                         scratch2, longest, crews.for_block(m, n));
        }
      });
}
