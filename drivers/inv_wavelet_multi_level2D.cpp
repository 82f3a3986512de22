// The drivers of idyx2.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "kernels/wavelet1d/synthesis_level.h"
#include "kernels/wavelet2d/synthesis_level2d.h"
#include "kernels/wavelet2d/synthesis_one_pass.h"
#include "drivers.h"
#include "image_scratch.h"

namespace waveletops {

// The levels, coarsest first, by the 2-D level kernels. A level runs in one
// sweep over its output columns (synthesis_one_pass.h: its coefficients read
// once, its block written once) when the sweep's work memory is at most a
// quarter of the image and the level is shared among threads, whose pace
// the memory sets, or, on one thread, where the sweep is the faster
// (inv_wavelet_level2D_sweep_pays_alone: short filters on blocks beyond the
// last-level cache). Otherwise it synthesises the columns where the row pass
// wants them and then the rows a strip at a time over whole columns, which
// in the cache adds faster. The two scratch buffers are the levels' work
// memory.
void inv_wavelet_multi_level2D_for_target(simd::Target target, double* y, const double* w, int M,
                                          int N, const double* h0, const double* h1, int L, int J,
                                          int flag, const WorkMemory& memory,
                                          const parallel::Workers& workers) {
  with_shared_image_scratch(
      y, w, M, N, J, memory, workers,
      [&](double* scratch1, double* scratch2, int longest, const ImageCrews& crews) {
        const std::int64_t quarter = static_cast<std::int64_t>(M) * N / 4;
        int m = M >> J, n = N >> J;
        for (int e = J - 1; e >= 0; --e) {
          m <<= 1;
          n <<= 1;
          const parallel::Crew crew = crews.for_block(m, n);
          const int running = crew.participants();
          const std::int64_t sweep = inv_wavelet_level2D_sweep_doubles(running, m, n, L);
          const bool sweeps =
              running > 1 || inv_wavelet_level2D_sweep_pays_alone(m, n, L);
          if (sweeps && sweep > 0 && sweep <= quarter) {
            auto* for_sweep = memory.unfilled_array<double>(static_cast<std::size_t>(sweep));
            inv_wavelet_level2D_one_pass_for_target(target, y, w, M, m, n, e != J - 1, h0, h1, L,
                                                    flag, for_sweep, scratch1, scratch2, longest,
                                                    crew);
            memory.release(for_sweep);
          } else {
            inv_wavelet_level2D_for_target(target, y, w, M, m, n, e != J - 1, h0, h1, L, flag,
                                           scratch1, scratch2, longest, crew);
          }
        }
      });
}

}  // namespace waveletops
