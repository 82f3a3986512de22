// The drivers of adyx2.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "kernels/wavelet1d/adjoint_level.h"
#include "kernels/wavelet2d/adjoint_level2d.h"
#include "kernels/wavelet2d/adjoint_one_pass.h"
#include "drivers.h"
#include "image_scratch.h"

namespace waveletops {

// The levels, coarsest first. Each runs in one sweep over its output columns
// (adjoint_one_pass.h: its coefficients read once where they lie, its block
// written once) when the sweep's work memory is at most a quarter of the
// image; otherwise by the 2-D adjoint level kernel, which transforms its
// rows a strip at a time over whole columns and then its columns where they
// lie. Either way the elements that are still w's are read straight from w,
// so that no pass copies w into y first. The two scratch buffers are the
// level kernel's work memory; with several workers each level shares its
// work among as many threads as its block gains from.
void adj_wavelet_multi_level2D_for_target(simd::Target target, double* y, const double* w, int M,
                                          int N, const double* h0, const double* h1, int L, int J,
                                          int flag, const WorkMemory& memory,
                                          const parallel::Workers& workers) {
  with_shared_image_scratch(
      y, w, M, N, J, memory, workers,
      [&](double* scratch1, double* scratch2, int longest, const ImageCrews& crews) {
        const std::int64_t quarter = static_cast<std::int64_t>(M) * N / 4;
        auto sweep_of = [&](int j) {
          const int m = M >> j, n = N >> j;
          const std::int64_t sweep = adj_wavelet_level2D_sweep_doubles(
              crews.for_block(m, n).participants(), m, n, L);
          return sweep <= quarter ? sweep : 0;
        };
        // One block of work memory for every level that sweeps.
        std::int64_t most = 0;
        for (int j = 0; j < J; ++j) most = std::max(most, sweep_of(j));
        auto* for_sweep =
            most > 0 ? memory.unfilled_array<double>(static_cast<std::size_t>(most)) : nullptr;
        for (int j = J - 1; j >= 0; --j) {
          const int m = M >> j, n = N >> j;
          // The coarser levels have worked on the top-left m/2 × n/2 block
          // only; the rest of this level's block is still w's.
          const bool coarsest = j == J - 1;
          const int m_ready = coarsest ? 0 : m / 2, n_ready = coarsest ? 0 : n / 2;
          const parallel::Crew crew = crews.for_block(m, n);
          if (sweep_of(j) > 0) {
            adj_wavelet_level2D_one_pass_for_target(target, y, w, M, m, n, m_ready, n_ready, h0,
                                                    h1, L, flag, for_sweep, crew);
          } else {
            adj_wavelet_level2D_for_target(target, y, w, M, m, n, m_ready, n_ready, h0, h1, L,
                                           flag, scratch1, scratch2, longest, crew);
          }
        }
        if (for_sweep != nullptr) memory.release(for_sweep);
      });
}

}  // namespace waveletops
