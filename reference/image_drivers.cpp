// The literal drivers of dyx2, idyx2 and adyx2 (reference/drivers.h): the
// literal levels over the columns where they lie and the rows gathered one
// by one (rows_reference.h).
#include <algorithm>
#include <cstddef>

#include "adjoint_level.h"
#include "analysis_level.h"
#include "drivers.h"
#include "kernels/wavelet1d/transposed_synthesis_level.h"
#include "drivers/image_scratch.h"
#include "rows_reference.h"
#include "synthesis_level.h"

namespace waveletops {

namespace {

// J literal levels in place in y, finest first, each its columns and then
// its rows; level 0 reads the image straight from x. level(out, in, m) is
// one level on m samples.
template <class Level>
void image_levels_finest_first(const Level& level, double* y, const double* x, int M, int N,
                               int J, const WorkMemory& memory) {
  const std::ptrdiff_t rows = M;
  with_image_scratch(y, x, M, N, J, memory, [&](double* scratch1, double* scratch2, int) {
    int m = M, n = N;
    for (int j = 0; j < J; ++j) {
      // Columns of the active block: contiguous, transformed where they lie.
      for (std::ptrdiff_t c = 0; c < n; ++c) {
        double* column = y + c * rows;
        if (j == 0) {
          level(column, x + c * rows, M);
        } else {
          std::copy(column, column + m, scratch1);
          level(column, scratch1, m);
        }
      }
      // Rows of the active block: M apart, gathered, transformed and scattered.
      transform_rows_reference(y, rows, m, n, scratch1, scratch2, level);
      m >>= 1;
      n >>= 1;
    }
  });
}

}  // namespace

void wavelet_multi_level2D(double* y, const double* x, int M, int N, const double* h0,
                           const double* h1, int L, int J, int flag, const WorkMemory& memory) {
  image_levels_finest_first(
      [=](double* out, const double* in, int count) {
        wavelet_one_level(out, in, count, h0, h1, L, flag);
      },
      y, x, M, N, J, memory);
}

// J literal levels in y, coarsest first. Every element of w is read in
// exactly one level and w is never written.
void inv_wavelet_multi_level2D(double* y, const double* w, int M, int N, const double* h0,
                               const double* h1, int L, int J, int flag, const WorkMemory& memory) {
  const std::ptrdiff_t rows = M;
  with_image_scratch(y, w, M, N, J, memory, [&](double* scratch1, double* scratch2, int) {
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
          inv_wavelet_one_level(column, coefficients, m, h0, h1, L, flag);
        } else {
          const double* top = c < half_n ? column : coefficients;
          std::copy(top, top + half_m, scratch1);
          std::copy(coefficients + half_m, coefficients + m, scratch1 + half_m);
          inv_wavelet_one_level(column, scratch1, m, h0, h1, L, flag);
        }
      }
      // Rows of the active block: M apart, gathered, synthesised and scattered.
      transform_rows_reference(y, rows, m, n, scratch1, scratch2,
                               [=](double* out, const double* in, int count) {
                                 inv_wavelet_one_level(out, in, count, h0, h1, L, flag);
                               });
    }
  });
}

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

void adj_inv_wavelet_multi_level2D(double* y, const double* x, int M, int N, const double* h0,
                                   const double* h1, int L, int J, int flag,
                                   const WorkMemory& memory) {
  image_levels_finest_first(
      [=](double* out, const double* in, int count) {
        adj_inv_wavelet_one_level(out, in, count, h0, h1, L, flag);
      },
      y, x, M, N, J, memory);
}

}  // namespace waveletops
