// The drivers of idyx2.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "../kernels/wavelet1d/synthesis_level.h"
#include "../kernels/wavelet2d/synthesis_level2d.h"
#include "../kernels/wavelet2d/synthesis_one_pass.h"
#include "drivers.h"
#include "image_scratch.h"
#include "rows_reference.h"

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

// The same levels by the 2-D level kernels. A level shared among threads,
// whose pace the memory sets, runs in one sweep over its output columns
// (reading its coefficients once and writing its block once) when the
// sweep's work memory is at most a quarter of the image; a level on one
// thread, whose pace its arithmetic sets, and where the strip row pass adds
// faster than the sweep's column-wide one, synthesises the columns where the row pass wants
// them and then the rows, a strip at a time over whole columns. The two
// scratch buffers are the levels' work memory.
void inv_wavelet_multi_level2D_for_target(simd::Target target, double* y, const double* w, int M,
                                          int N, const double* h0, const double* h1, int L, int J,
                                          int flag, const WorkMemory& memory,
                                          const parallel::Workers& workers) {
  with_shared_image_scratch(
      y, w, M, N, J, memory, workers,
      [&](double* scratch1, double* scratch2, int longest, const ImageCrews& crews) {
        const std::int64_t quarter = static_cast<std::int64_t>(M) * N / 4;
        int m = M >> J, n = N >> J;
        for (int e = J - 1; e >= 0; --e) {
          m <<= 1;
          n <<= 1;
          const parallel::Crew crew = crews.for_block(m, n);
          const std::int64_t sweep = inv_wavelet_level2D_sweep_doubles(crew.threads, m, n, L);
          if (crew.threads > 1 && sweep > 0 && sweep <= quarter) {
            auto* for_sweep = memory.unfilled_array<double>(static_cast<std::size_t>(sweep));
            inv_wavelet_level2D_one_pass_for_target(target, y, w, M, m, n, e != J - 1, h0, h1, L,
                                                    flag, for_sweep, scratch1, scratch2, longest,
                                                    crew);
            memory.release(for_sweep);
          } else {
            inv_wavelet_level2D_for_target(target, y, w, M, m, n, e != J - 1, h0, h1, L, flag,
                                           scratch1, scratch2, longest, crew);
          }
        }
      });
}
