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

#include "kernels/simd/streaming_store.h"
#include "kernels/wavelet1d/transposed_synthesis_level.h"
#include "kernels/wavelet2d/transposed_synthesis_rows.h"
#include "drivers.h"
#include "image_scratch.h"
#include "transposed_synthesis_filters.h"

namespace waveletops {

namespace {

using std::int64_t;

// What one participant works in: a column (m doubles) and the row pass's
// work for a strip.
struct Work {
  double* column;
  double* strip;
};
int64_t work_doubles(int64_t longest) { return longest + transposed_rows_work_doubles(longest); }
Work work_at(double* base, int64_t longest) { return {base, base + longest}; }

struct Level2D {
  simd::Target target;
  const TransposedSynthesisFilters& filters;
  double* y;
  const double* source;  // the image at the first level, else null (y's block)
  int64_t stride;
  int m, n;

  // Columns begin … end − 1.
  void columns(int64_t begin, int64_t end, const Work& w) const {
    const int64_t half = m / 2;
    for (int64_t c = begin; c < end; ++c) {
      double* column = y + c * stride;
      const double* in = source ? source + c * stride : w.column;
      if (!source) std::copy(column, column + m, w.column);
      adj_inv_wavelet_one_level_split_for_target(target, column, column + half, in, m, filters);
    }
  }
  // Rows begin … end − 1, a strip at a time.
  void rows(int64_t begin, int64_t end, const Work& w) const {
    const bool stream = streams_rows();
    for (int64_t r0 = begin; r0 < end; r0 += kTransposedStripRows)
      adj_inv_wavelet_rows_strip_for_target(target, y + r0, stride,
                                            std::min(kTransposedStripRows, end - r0), n, filters,
                                            w.strip, stream);
  }
  // Whether the row pass stores its outputs around the caches: blocks of
  // 16 MiB and more, which the caches do not keep until the column pass of
  // the next level (smaller ones, whose output that pass finds in cache,
  // lose), on processors with such stores (elsewhere the approximations
  // stored early would read each line first).
  bool streams_rows() const {
    constexpr int64_t kStreamingBytes = int64_t{16} << 20;
    return streaming::kBypassesCache &&
           int64_t{m} * n * static_cast<int64_t>(sizeof(double)) >= kStreamingBytes;
  }
};

}  // namespace

// The transposed levels by the fast transposed level, every column where it lies
// and the rows a strip at a time (transposed_synthesis_rows.h). With several workers each level shares its
// columns, then its strips, among as many threads as its block gains from,
// each thread in work memory of its own.
void adj_inv_wavelet_multi_level2D_for_target(simd::Target target, double* y, const double* x,
                                              int M, int N, const double* h0, const double* h1,
                                              int L, int J, int flag, const WorkMemory& memory,
                                              const parallel::Workers& workers) {
  if (J == 0) {
    std::copy(x, x + static_cast<std::ptrdiff_t>(M) * N, y);
    return;
  }
  const ReversedFilters reversed(h0, h1, L, flag, memory);
  const int64_t longest = std::max(M, N);
  const int most = ImageCrews::threads_for(workers, M, N);
  double* work = memory.unfilled_array<double>(
      static_cast<std::size_t>(most * work_doubles(longest)));
  const auto work_of = [&](int participant) {
    return work_at(work + participant * work_doubles(longest), longest);
  };
  int m = M, n = N;
  for (int j = 0; j < J; ++j) {
    const Level2D level{target, reversed.filters(), y, j == 0 ? x : nullptr, M, m, n};
    const parallel::Team team =
        workers.team(ImageCrews::level_threads(workers.limited_to(most), m, n));
    parallel::for_each_share(team, n, 1, [&](int64_t begin, int64_t end, int participant) {
      level.columns(begin, end, work_of(participant));
    });
    parallel::for_each_share(team, m, kTransposedStripRows,
                             [&](int64_t begin, int64_t end, int participant) {
                               level.rows(begin, end, work_of(participant));
                             });
    m >>= 1;
    n >>= 1;
  }
  memory.release(work);
}

}  // namespace waveletops
