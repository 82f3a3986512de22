// The columns go through the fast 1-D level and the rows through the row
// pass, which works a strip of rows at a time over whole columns. Column c's
// outputs go to column inv_wavelet_rows_input_column(c) of the block: from w
// straight there at the coarsest level, and otherwise over the block in
// place, the rebuilt approximation atop each column read where it lies.
#include "synthesis_level2d.h"

#include <algorithm>
#include <cstddef>

#include "kernels/wavelet1d/synthesis_level.h"
#include "strip_columns.h"
#include "synthesis_rows.h"

namespace waveletops {

namespace {

// One of the finer levels' column passes of the fast driver, on the m × n
// block: column c of the block, its top half the approximation (in y for
// c < n/2, in w otherwise) and its bottom half the details from w, is
// synthesised into column place(c), where the row pass wants it.
struct ColumnPass {
  simd::Target target;
  double* y;
  const double* w;
  std::ptrdiff_t rows;
  std::ptrdiff_t m;
  std::ptrdiff_t n;
  const double* h0;
  const double* h1;
  int L;
  int flag;

  double* column(std::ptrdiff_t c) const { return y + c * rows; }
  std::ptrdiff_t place(std::ptrdiff_t c) const { return inv_wavelet_rows_input_column(c, n, L); }
  void synthesise(std::ptrdiff_t c, const double* top) const {
    inv_wavelet_one_level_split_for_target(target, column(place(c)), top, w + c * rows + m / 2,
                                           static_cast<int>(m), h0, h1, L, flag);
  }
};

// The column pass in an order that streams through memory: the columns whose
// tops lie in y in decreasing order, then the others in increasing order.
// Such a column's place, the first column of the output pair that reads
// the coefficient first, is about twice its index, so its top is read before
// any column overwrites it; only the few places that wrap around to the
// front, or that are their own column, would overwrite a top not yet read,
// and those tops are set aside first, in slots of the scratch buffers. The
// other columns' places are odd, over tops already read. Returns false,
// touching nothing, when the tops to set aside do not fit. Streaming beats the cycle walk below,
// whose jumps from column to column and copy per column cost.
bool columns_in_stream_order(const ColumnPass& p, double* scratch1, double* scratch2,
                             std::ptrdiff_t longest) {
  const std::ptrdiff_t half_m = p.m / 2, half_n = p.n / 2;
  constexpr int kMostSetAside = 16;
  const std::ptrdiff_t per_buffer = longest / half_m;
  const std::ptrdiff_t room = std::min<std::ptrdiff_t>(kMostSetAside, 2 * per_buffer);
  std::ptrdiff_t set_aside[kMostSetAside];
  int count = 0;
  for (std::ptrdiff_t c = 0; c < half_n; ++c) {
    const std::ptrdiff_t to = p.place(c);
    if (to < half_n && to <= c) {
      if (count == room) return false;
      set_aside[count++] = to;
    }
  }
  auto slot = [&](int k) {
    return k < per_buffer ? scratch1 + k * half_m : scratch2 + (k - per_buffer) * half_m;
  };
  for (int k = 0; k < count; ++k)
    std::copy(p.column(set_aside[k]), p.column(set_aside[k]) + half_m, slot(k));
  for (std::ptrdiff_t c = half_n - 1; c >= 0; --c) {
    const double* top = p.column(c);
    for (int k = 0; k < count; ++k)
      if (set_aside[k] == c) top = slot(k);
    p.synthesise(c, top);
  }
  for (std::ptrdiff_t c = half_n; c < p.n; ++c) p.synthesise(c, p.w + c * p.rows);
  return true;
}

// The cycle of place from column first, for any filter length: a top half
// in y is copied aside just before the column above it in the cycle
// overwrites it, the copies alternating between the buffers spare and other.
void walk_cycle(const ColumnPass& p, double* spare, double* other, std::ptrdiff_t first) {
  const std::ptrdiff_t half_m = p.m / 2, half_n = p.n / 2;
  auto set_aside = [&](std::ptrdiff_t c) -> const double* {
    std::copy(p.column(c), p.column(c) + half_m, spare);
    std::swap(spare, other);
    return other;
  };
  // The first column's top half stays in y until the cycle's last step,
  // unless the column is its own place.
  const double* top = first >= half_n           ? p.w + first * p.rows
                      : p.place(first) == first ? set_aside(first)
                                                : p.column(first);
  for (std::ptrdiff_t c = first;;) {
    const std::ptrdiff_t to = p.place(c);
    if (to == first) {
      p.synthesise(c, top);
      break;
    }
    const double* next_top = to >= half_n ? p.w + to * p.rows : set_aside(to);
    p.synthesise(c, top);
    top = next_top;
    c = to;
  }
}

}  // namespace

void inv_wavelet_level2D_for_target(simd::Target target, double* y, const double* w,
                                    std::int64_t stride, int m, int n, bool approximation_in_y,
                                    const double* h0, const double* h1, int L, int flag,
                                    double* work1, double* work2, std::int64_t capacity,
                                    const parallel::Crew& crew) {
  // An array this build can address has offsets that fit its ptrdiff_t.
  const ColumnPass pass{target, y, w, static_cast<std::ptrdiff_t>(stride), m, n, h0, h1, L, flag};
  if (!approximation_in_y) {
    parallel::for_each_range(crew.team(), n, 1, [&](std::int64_t begin, std::int64_t end, int) {
      for (std::ptrdiff_t c = begin; c < end; ++c)
        inv_wavelet_one_level_for_target(target, pass.column(pass.place(c)), w + c * stride, m,
                                         h0, h1, L, flag);
    });
  } else if (crew.threads > 1 || !columns_in_stream_order(pass, work1, work2, capacity)) {
    // The stream order reads tops that other columns overwrite later; the
    // cycles touch disjoint columns, so the threads walk whole cycles, each
    // with buffers of its own. On one thread one bit per column fits behind
    // the copies in work 2.
    strip::walk_cycles(
        crew, capacity, n, [&](std::int64_t c) { return pass.place(c); },
        [&](std::int64_t first, int participant) {
          const auto b = crew.work(participant, work1, work2, capacity);
          walk_cycle(pass, b.work1, b.work2, first);
        },
        reinterpret_cast<unsigned char*>(work2 + m / 2));
  }
  inv_wavelet_rows_for_target(target, y, stride, m, n, h0, h1, L, flag, work1, work2, capacity,
                              crew);
}

}  // namespace waveletops
