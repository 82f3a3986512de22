// The columns go through the fast 1-D level and the rows through the row
// pass, which works a strip of rows at a time over whole columns. Column c's
// outputs go to column wavelet_rows_input_column(c) of the block: from
// source straight there, and in place by following the cycles of that
// order, each column's input copied aside just before the column above it in
// the cycle overwrites it.
#include "analysis_level2d.h"

#include <algorithm>
#include <cstddef>

#include "../wavelet1d/analysis_level.h"
#include "analysis_rows.h"
#include "strip_columns.h"

namespace {

// Follows the cycle of place from column first: column first's input is set
// aside in work1, and each column's input is copied aside just before the
// column above it in the cycle overwrites it.
void walk_cycle(simd::Target target, double* y, std::ptrdiff_t stride, std::ptrdiff_t m,
                std::ptrdiff_t n, const double* h0, const double* h1, int L, int flag,
                double* work1, double* work2, std::ptrdiff_t first) {
  auto column = [y, stride](std::ptrdiff_t c) { return y + c * stride; };
  auto place = [n, L](std::ptrdiff_t c) { return wavelet_rows_input_column(c, n, L); };
  double* input = work1;
  double* next = work2;
  std::copy(column(first), column(first) + m, input);
  for (std::ptrdiff_t c = first;;) {
    const std::ptrdiff_t to = place(c);
    if (to != first) {
      std::copy(column(to), column(to) + m, next);
      // The cycle's next column jumps to another place in the block; its
      // reads overlap this column's level.
      if (place(to) != first) strip::prefetch_doubles(column(place(to)), m);
    }
    wavelet_one_level_for_target(target, column(to), input, static_cast<int>(m), h0, h1, L, flag);
    if (to == first) break;
    std::swap(input, next);
    c = to;
  }
}

void columns_in_place(simd::Target target, double* y, std::ptrdiff_t stride, std::ptrdiff_t m,
                      std::ptrdiff_t n, const double* h0, const double* h1, int L, int flag,
                      double* work1, double* work2, std::int64_t capacity,
                      const parallel::Crew& crew) {
  // The cycles touch disjoint columns: each thread walks whole ones with work
  // buffers of its own. On one thread one bit per column fits behind a column
  // in work 2.
  strip::walk_cycles(
      crew, capacity, n, [n, L](std::int64_t c) { return wavelet_rows_input_column(c, n, L); },
      [&](std::int64_t first, int participant) {
        const auto w = crew.work(participant, work1, work2, capacity);
        walk_cycle(target, y, stride, m, n, h0, h1, L, flag, w.work1, w.work2, first);
      },
      reinterpret_cast<unsigned char*>(work2 + m));
}

}  // namespace

void wavelet_level2D_for_target(simd::Target target, double* y, const double* source,
                                std::int64_t stride, int m, int n, const double* h0,
                                const double* h1, int L, int flag, double* work1, double* work2,
                                std::int64_t capacity, const parallel::Crew& crew) {
  if (source) {
    parallel::for_each_range(crew.threads, n, 1,
                             [&](std::int64_t begin, std::int64_t end, int) {
                               for (std::ptrdiff_t c = begin; c < end; ++c)
                                 wavelet_one_level_for_target(
                                     target, y + wavelet_rows_input_column(c, n, L) * stride,
                                     source + c * stride, m, h0, h1, L, flag);
                             });
  } else {
    columns_in_place(target, y, stride, m, n, h0, h1, L, flag, work1, work2, capacity, crew);
  }
  wavelet_rows_for_target(target, y, stride, m, n, h0, h1, L, flag, work1, work2, capacity, crew);
}
