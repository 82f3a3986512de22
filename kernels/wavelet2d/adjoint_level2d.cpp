// One level of the adjoint 2-D transform: every row of the block, then every
// column, each through the adjoint level of adyx_level.
//
// Rows: the row pass of adjoint_rows.h, which leaves every row's output i in
// column source_column(i), the same column for every row.
//
// Columns: the adjoint level of column source_column(c) is written into
// column c, following the cycles of that permutation with one spare column,
// so the columns come to lie in place without a pass of their own.
//
// Each element's terms and entries are added in the order of the 1-D level,
// so every row and column ends exactly as adj_wavelet_one_level would leave
// it.
#include "adjoint_level2d.h"

#include <cstdint>

#include "../simd/simd_dispatch.h"
#include "../wavelet1d/adjoint_level.h"
#include "adjoint_rows.h"
#include "strip_columns.h"

namespace {

using std::int64_t;
using adjoint_rows::Block;

// Column c of the block becomes the adjoint level of column source_of(c), for
// every c of the cycle through first, which starts by setting column first
// aside in spare, whose content the cycle's last column needs.
template <class SourceOf>
void walk_cycle(simd::Target target, const Block& b, SourceOf source_of, const double* h0,
                const double* h1, int L, int flag, double* spare, int64_t first) {
  const int m = static_cast<int>(b.m);
  const int64_t half = b.m / 2;
  auto level = [&](double* to, const double* from) {
    adyx_level::adj_wavelet_one_level_split_for_target(target, to, from, from + half, m, h0, h1, L,
                                                       flag);
  };
  auto column = [&](int64_t c) { return b.y + c * b.stride; };
  strip::copy_column(spare, column(first), b.m);
  int64_t to = first;
  for (int64_t from = source_of(first); from != first; from = source_of(to)) {
    const int64_t next = source_of(from);
    if (next != first) strip::prefetch_doubles(column(next), b.m);
    level(column(to), column(from));
    to = from;
  }
  level(column(to), spare);
}

// The same for every c at once, the cycles one after another (their
// bookkeeping in work2), or shared among the crew's threads (each with a
// spare column of its own).
template <class SourceOf>
void columns_in_place(simd::Target target, const Block& b, SourceOf source_of, const double* h0,
                      const double* h1, int L, int flag, double* work1, double* work2,
                      int64_t capacity, const parallel::Crew& crew) {
  strip::walk_cycles(
      crew, capacity, b.n, source_of,
      [&](int64_t first, int participant) {
        walk_cycle(target, b, source_of, h0, h1, L, flag,
                   crew.work(participant, work1, work2, capacity).work1, first);
      },
      reinterpret_cast<unsigned char*>(work2));
}

void adjoint_level2D(simd::Target target, const Block& b, const double* h0, const double* h1,
                     int L, int flag, double* work1, double* work2, int64_t capacity,
                     const parallel::Crew& crew) {
  if (!simd::supported(target)) target = simd::Target::kFallback;
  if (b.m <= 0 || b.n <= 0) return;
  adjoint_rows::adj_wavelet_rows_for_target(target, b, h0, h1, L, flag, work1, work2, capacity,
                                            crew);
  if (b.n < 2 || b.n % 2 != 0) {
    columns_in_place(target, b, [](int64_t c) { return c; }, h0, h1, L, flag, work1, work2,
                     capacity, crew);
    return;
  }
  // Without taps the rows are all zeros, and so are the columns.
  if (L <= 0) return;
  const adjoint_rows::RowLayout lay = adjoint_rows::row_layout(b, L);
  columns_in_place(target, b, [&](int64_t c) { return lay.source_column(c); }, h0, h1, L, flag,
                   work1, work2, capacity, crew);
}

}  // namespace

void adj_wavelet_level2D_for_target(simd::Target target, double* y, const double* source,
                                    std::int64_t stride, int m, int n, int m_ready, int n_ready,
                                    const double* h0, const double* h1, int L, int flag,
                                    double* work1, double* work2, std::int64_t capacity,
                                    const parallel::Crew& crew) {
  adjoint_level2D(target, Block{y, source, stride, m, n, m_ready, n_ready}, h0, h1, L, flag, work1,
                  work2, capacity, crew);
}
