// The drivers of adyx2.
#include <algorithm>
#include <cstddef>

#include "kernels/wavelet1d/adjoint_level.h"
#include "kernels/wavelet2d/adjoint_level2d.h"
#include "drivers.h"
#include "image_scratch.h"
#include "rows_reference.h"

namespace waveletops {

// J literal transposed levels in place in y, each on the top-left
// M/2^j × N/2^j block, rows before columns; elements outside the block keep
// their values.
void adj_wavelet_multi_level2D(double* y, const double* w, int M, int N, const double* h0,
                               const double* h1, int L, int J, int flag, const WorkMemory& memory) {
  const std::ptrdiff_t rows = M;
  const auto longest = static_cast<std::size_t>(std::max(M, N));
  auto* scratch1 = memory.zeroed_array<double>(longest);
  auto* scratch2 = memory.zeroed_array<double>(longest);
  std::copy(w, w + rows * N, y);
  const auto level = [&](double* out, const double* in, int count) {
    adyx_level::adj_wavelet_one_level(out, in, count, h0, h1, L, flag, memory);
  };
  for (int j = J - 1; j >= 0; --j) {
    const std::ptrdiff_t m = M >> j, n = N >> j;
    // Rows of the active block: M apart, gathered, transformed and scattered.
    transform_rows_reference(y, rows, m, n, scratch1, scratch2, level);
    // Columns of the active block: contiguous.
    for (std::ptrdiff_t c = 0; c < n; ++c) {
      double* column = y + c * rows;
      std::copy(column, column + m, scratch1);
      level(scratch2, scratch1, static_cast<int>(m));
      std::copy(scratch2, scratch2 + m, column);
    }
  }
  memory.release(scratch1);
  memory.release(scratch2);
}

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

}  // namespace waveletops
