// The drivers of dyx2.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "kernels/wavelet1d/analysis_level.h"
#include "kernels/wavelet2d/analysis_level2d.h"
#include "kernels/simd/cache_size.h"
#include "kernels/wavelet2d/analysis_one_pass.h"
#include "drivers.h"
#include "image_scratch.h"

namespace waveletops {

// Whether the first level's sweep is worth it: on several threads memory
// sets the level's pace, and so it does on one when the image and the result
// do not fit in the last-level cache together; in the cache the two passes
// add faster than the sweep's column-wide sums.
namespace {
bool sweep_pays(int threads, std::int64_t image) {
  const std::int64_t cache = simd::last_level_cache_bytes();
  return threads > 1 || cache == 0 || 2 * image * std::int64_t{sizeof(double)} > cache;
}
}  // namespace

// J levels, finest first, by the 2-D level kernels. The first level, three
// quarters of the work, reads x and writes y once, in a sweep over the
// columns (analysis_one_pass.h), when sweep_pays and its work memory is at
// most a quarter of the image; the coarser levels, in place, transform the
// columns where the row pass wants them and then the rows a strip at a time
// over whole columns. The two scratch buffers are the levels' work memory.
// With several workers each level shares its work among as many threads as
// its block gains from.
void wavelet_multi_level2D_for_target(simd::Target target, double* y, const double* x, int M, int N,
                                      const double* h0, const double* h1, int L, int J, int flag,
                                      const WorkMemory& memory, const parallel::Workers& workers) {
  with_shared_image_scratch(
      y, x, M, N, J, memory, workers,
      [&](double* scratch1, double* scratch2, int longest, const ImageCrews& crews) {
        const parallel::Crew first = crews.for_block(M, N);
        const std::int64_t image = static_cast<std::int64_t>(M) * N;
        const int running = first.participants();
        const std::int64_t sweep = wavelet_level2D_sweep_doubles(running, M, N, L);
        if (sweep > 0 && sweep <= image / 4 && sweep_pays(running, image)) {
          auto* memory_for_sweep = memory.unfilled_array<double>(static_cast<std::size_t>(sweep));
          wavelet_level2D_one_pass_for_target(target, y, x, M, M, N, h0, h1, L, flag,
                                              memory_for_sweep, scratch1, scratch2, longest, first);
          memory.release(memory_for_sweep);
        } else {
          wavelet_level2D_for_target(target, y, x, M, M, N, h0, h1, L, flag, scratch1, scratch2,
                                     longest, first);
        }
        int m = M / 2, n = N / 2;
        for (int j = 1; j < J; ++j) {
          wavelet_level2D_for_target(target, y, nullptr, M, m, n, h0, h1, L, flag, scratch1,
                                     scratch2, longest, crews.for_block(m, n));
          m >>= 1;
          n >>= 1;
        }
      });
}

}  // namespace waveletops
