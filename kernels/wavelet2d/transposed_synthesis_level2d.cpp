// The columns go through the fast transposed level and the rows through the
// row pass, a strip of rows at a time over whole columns. Column c's
// outputs go to column adj_inv_wavelet_rows_input_column(c) of the block:
// from source straight there, and in place by following the cycles of that
// order, each column's input copied aside just before the column above it
// in the cycle overwrites it.
#include "transposed_synthesis_level2d.h"

#include <algorithm>
#include <cstddef>

#include "strip_columns.h"
#include "transposed_synthesis_rows.h"

namespace waveletops {

namespace {

struct ColumnPass {
  simd::Target target;
  double* y;
  std::ptrdiff_t stride;
  std::ptrdiff_t m;
  std::ptrdiff_t n;
  const TransposedSynthesisFilters& filters;

  double* column(std::ptrdiff_t c) const { return y + c * stride; }
  std::ptrdiff_t place(std::ptrdiff_t c) const {
    return adj_inv_wavelet_rows_input_column(c, n, filters.L);
  }
  // The level of one column's samples into column to.
  void transpose_into(std::ptrdiff_t to, const double* samples) const {
    adj_inv_wavelet_one_level_split_for_target(target, column(to), column(to) + m / 2, samples,
                                               static_cast<int>(m), filters);
  }
};

// Follows the cycle of place from column first: its input is set aside in
// work1, and each column's input is copied aside just before the column
// above it in the cycle overwrites it.
void walk_cycle(const ColumnPass& p, double* work1, double* work2, std::ptrdiff_t first) {
  double* input = work1;
  double* next = work2;
  std::copy(p.column(first), p.column(first) + p.m, input);
  for (std::ptrdiff_t c = first;;) {
    const std::ptrdiff_t to = p.place(c);
    if (to != first) {
      std::copy(p.column(to), p.column(to) + p.m, next);
      // The cycle's next column jumps to another place in the block; its
      // reads overlap this column's level.
      if (p.place(to) != first) strip::prefetch_doubles(p.column(p.place(to)), p.m);
    }
    p.transpose_into(to, input);
    if (to == first) break;
    std::swap(input, next);
    c = to;
  }
}

}  // namespace

std::int64_t adj_inv_wavelet_level2D_capacity(int m, int n, int L, int flag) {
  // The cycles' bookkeeping bits fit behind a column in work2.
  return std::max<std::int64_t>(std::int64_t{m} + n, adj_inv_wavelet_rows_capacity(n, L, flag));
}

void adj_inv_wavelet_level2D_for_target(simd::Target target, double* y, const double* source,
                                        std::int64_t stride, int m, int n,
                                        const TransposedSynthesisFilters& filters, double* work1,
                                        double* work2, std::int64_t capacity,
                                        const parallel::Crew& crew) {
  const ColumnPass pass{target, y, static_cast<std::ptrdiff_t>(stride), m, n, filters};
  if (source) {
    parallel::for_each_range(crew.team(), n, 1, [&](std::int64_t begin, std::int64_t end, int) {
      for (std::ptrdiff_t c = begin; c < end; ++c)
        pass.transpose_into(pass.place(c), source + c * stride);
    });
  } else {
    // The cycles touch disjoint columns: each thread walks whole ones with
    // work buffers of its own.
    strip::walk_cycles(
        crew, capacity, n, [&](std::int64_t c) { return pass.place(c); },
        [&](std::int64_t first, int participant) {
          const auto w = crew.work(participant, work1, work2, capacity);
          walk_cycle(pass, w.work1, w.work2, first);
        },
        reinterpret_cast<unsigned char*>(work2 + m));
  }
  adj_inv_wavelet_rows_for_target(target, y, stride, m, n, filters, work1, work2, capacity, crew);
}

}  // namespace waveletops
