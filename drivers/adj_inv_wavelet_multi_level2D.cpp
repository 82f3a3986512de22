// The drivers of aidyx2: the transpose of idyx2's levels, finest first.
//
// idyx2's level on an m × n block B (top-left quarter the coarser level's
// approximation, the rest the level's details) gives S_m·B·S_nᵀ: the
// synthesis of every column, then of every row. Its transpose maps the
// block Y to S_mᵀ·Y·S_n: the transposed synthesis of every column, then of
// every row, whose top-left quarter is what the next coarser level
// transposes. So the levels run finest first over the blocks of dyx2, each
// its columns and then its rows, with the transposed level in place of the
// analysis.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "kernels/wavelet2d/transposed_synthesis_level2d.h"
#include "drivers.h"
#include "image_scratch.h"
#include "transposed_synthesis_filters.h"

namespace waveletops {

// The transposed levels, finest first, by the 2-D level kernel: the first
// level's columns read from x into y where the row pass wants them, the
// coarser ones in place, then the rows a strip at a time over whole
// columns. With several workers each level shares its columns, then its
// strips, among as many threads as its block gains from, each thread in
// work memory of its own.
void adj_inv_wavelet_multi_level2D_for_target(simd::Target target, double* y, const double* x,
                                              int M, int N, const double* h0, const double* h1,
                                              int L, int J, int flag, const WorkMemory& memory,
                                              const parallel::Workers& workers) {
  if (J == 0) {
    std::copy(x, x + static_cast<std::ptrdiff_t>(M) * N, y);
    return;
  }
  const ReversedFilters reversed(h0, h1, L, flag, memory);
  std::int64_t capacity = 0;
  for (int j = 0; j < J; ++j)
    capacity = std::max(capacity, adj_inv_wavelet_level2D_capacity(M >> j, N >> j, L, flag));
  const int threads = ImageCrews::threads_for(workers, M, N);
  ImageCrews crews{
      {threads, nullptr, workers.interrupt, workers.calling_thread_only, workers.pieces,
       workers.share}};
  // The calling thread's two buffers, then the other participants' and the
  // cycles' plan.
  const std::int64_t extra =
      parallel::Crew::extra_doubles(threads, capacity, workers.calling_thread_only);
  auto* work = memory.unfilled_array<double>(static_cast<std::size_t>(2 * capacity + extra));
  if (extra > 0) crews.most.extra = work + 2 * capacity;
  int m = M, n = N;
  for (int j = 0; j < J; ++j) {
    adj_inv_wavelet_level2D_for_target(target, y, j == 0 ? x : nullptr, M, m, n,
                                       reversed.filters(), work, work + capacity, capacity,
                                       crews.for_block(m, n));
    m >>= 1;
    n >>= 1;
  }
  memory.release(work);
}

}  // namespace waveletops
