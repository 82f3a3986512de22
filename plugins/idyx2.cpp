// idyx2: inverse separable wavelet transform of an image's coefficients.
//   y = idyx2(w, h0, h1, J, flag)
// w holds the layout dyx2 produces; h0 and h1 are the synthesis filters.
// Level e works on the top-left M/2^e × N/2^e block: its top-left quarter is
// the approximation that the coarser level rebuilt (or, at the coarsest
// level, the one stored in w) and its other three quarters are the level's
// details from w. Each level synthesises the block's columns, then its rows.
#include <algorithm>
#include <cstddef>

#include "../host/mex_api.h"
#include "../host/wavelet_frame.h"
#include "../kernels/dyx_level.h"
#include "../kernels/row_pass.h"
#include "../kernels/simd_dispatch.h"
#include "../kernels/strip_columns.h"
#include "driver_gateway.h"
#include "image_scratch.h"
#include "rows_reference.h"

namespace {

constexpr WaveletGateway kGateway{
    .data_name = "w",
    .two_dimensional = true,
    .one_argument_check = false,
    .j_message_via_mex = false,
};

}  // namespace

// The straightforward driver: J levels in y, coarsest first. Every element of
// w is read in exactly one level and w is never written; every offset is
// 64-bit, since an image may hold more than 2^31 elements. Zero levels leave
// the coefficients as they are. It is the plain form that the fast driver
// below must match bit for bit.
void inv_wavelet_multi_level2D_reference(double* y, const double* w, int M, int N,
                                         const double* h0, const double* h1, int L, int J,
                                         int flag) {
  const std::ptrdiff_t rows = M;
  with_image_scratch(y, w, M, N, J, [&](double* scratch1, double* scratch2, int) {
    int m = M >> J, n = N >> J;  // size of the coarsest approximation
    for (int e = J - 1; e >= 0; --e) {
      m <<= 1;
      n <<= 1;
      const std::ptrdiff_t half_m = m / 2, half_n = n / 2;
      // Columns of the active block: the coarsest level reads them from w; later
      // levels assemble each one from the rebuilt approximation in y (left half
      // of the block) or the details in w (right half), above the details in w.
      for (std::ptrdiff_t c = 0; c < n; ++c) {
        double* column = y + c * rows;
        const double* coefficients = w + c * rows;
        if (e == J - 1) {
          inv_wavelet_one_level_reference(column, coefficients, m, h0, h1, L, flag);
        } else {
          const double* top = c < half_n ? column : coefficients;
          std::copy(top, top + half_m, scratch1);
          std::copy(coefficients + half_m, coefficients + m, scratch1 + half_m);
          inv_wavelet_one_level_reference(column, scratch1, m, h0, h1, L, flag);
        }
      }
      // Rows of the active block: M apart, gathered, synthesised and scattered.
      transform_rows_reference(y, rows, m, n, scratch1, scratch2,
                               [=](double* out, const double* in, int count) {
                                 inv_wavelet_one_level_reference(out, in, count, h0, h1, L, flag);
                               });
    }
  });
}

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
  std::ptrdiff_t place(std::ptrdiff_t c) const {
    return inv_wavelet_rows_input_column(c, n, L);
  }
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
// touching nothing, when the tops to set aside do not fit. Measured at
// 2048²: ~3.3 ms against ~4 ms for the cycle walk below, whose jumps from
// column to column and copy per column cost.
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

// The column pass for any filter length, following the cycles of place: a
// top half in y is copied aside just before the column above it in the
// cycle overwrites it, the copies alternating between the two scratch
// buffers; one bit per column fits behind the copy in scratch 2.
void columns_by_cycles(const ColumnPass& p, double* scratch1, double* scratch2) {
  const std::ptrdiff_t half_m = p.m / 2, half_n = p.n / 2;
  double* spare = scratch1;
  double* other = scratch2;
  auto* done = reinterpret_cast<unsigned char*>(scratch2 + half_m);
  auto set_aside = [&](std::ptrdiff_t c) -> const double* {
    std::copy(p.column(c), p.column(c) + half_m, spare);
    std::swap(spare, other);
    return other;
  };
  strip::clear_done(done, p.n);
  for (std::ptrdiff_t first = 0; first < p.n; ++first) {
    if (strip::is_done(done, first)) continue;
    strip::mark_done(done, first);
    // The first column's top half stays in y until the cycle's last step,
    // unless the column is its own place.
    const double* top = first >= half_n ? p.w + first * p.rows
                        : p.place(first) == first ? set_aside(first)
                                                  : p.column(first);
    for (std::ptrdiff_t c = first;;) {
      const std::ptrdiff_t to = p.place(c);
      if (to == first) {
        p.synthesise(c, top);
        break;
      }
      strip::mark_done(done, to);
      const double* next_top = to >= half_n ? p.w + to * p.rows : set_aside(to);
      p.synthesise(c, top);
      top = next_top;
      c = to;
    }
  }
}

// The fast driver, with its vectorised loops built for the given target: the
// same levels and the same arithmetic per element as the straightforward
// one. The columns go through the fast 1-D level and the rows of the active
// block through the row pass (row_pass.h), which works a strip of rows at a
// time over whole columns instead of gathering rows one by one. The column
// pass writes each column where the row pass wants it: straight from w at
// the first level run, and at later levels over the block in place, the
// rebuilt approximation atop each column read where it lies. The same two
// scratch buffers serve as the row pass's work memory.
void inv_multi_level2D(simd::Target target, double* y, const double* w, int M, int N,
                       const double* h0, const double* h1, int L, int J, int flag) {
  const std::ptrdiff_t rows = M;
  with_image_scratch(y, w, M, N, J, [&](double* scratch1, double* scratch2, int longest) {
    int m = M >> J, n = N >> J;
    for (int e = J - 1; e >= 0; --e) {
      m <<= 1;
      n <<= 1;
      const ColumnPass pass{target, y, w, rows, m, n, h0, h1, L, flag};
      if (e == J - 1) {
        for (std::ptrdiff_t c = 0; c < n; ++c)
          inv_wavelet_one_level_for_target(target, pass.column(pass.place(c)), w + c * rows, m,
                                           h0, h1, L, flag);
      } else if (!columns_in_stream_order(pass, scratch1, scratch2, longest)) {
        columns_by_cycles(pass, scratch1, scratch2);
      }
      inv_wavelet_rows_for_target(target, y, rows, m, n, h0, h1, L, flag, scratch1, scratch2,
                                  longest);
    }
  });
}

}  // namespace

// J levels on the widest instruction set this processor runs.
void inv_wavelet_multi_level2D(double* y, const double* w, int M, int N, const double* h0,
                               const double* h1, int L, int J, int flag) {
  inv_multi_level2D(simd::best(), y, w, M, N, h0, h1, L, J, flag);
}

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  run_driver_gateway<inv_wavelet_multi_level2D_reference, inv_multi_level2D,
                     inv_wavelet_multi_level2D>(kGateway, nlhs, plhs, nrhs, prhs);
}
