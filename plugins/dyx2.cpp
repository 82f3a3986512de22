// dyx2: separable forward wavelet transform of a real image over J levels.
//   y = dyx2(x, h0, h1, J, flag)
// Level j transforms the columns and then the rows of the top-left
// M/2^j × N/2^j block of y, its active block. Of the block's four quarters
// the top-left keeps the approximation (lowpass both ways), which the next
// level transforms again; the top-right is lowpass down the columns and
// highpass along the rows, the bottom-left highpass down the columns and
// lowpass along the rows, the bottom-right highpass both ways.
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
    .data_name = "x",
    .two_dimensional = true,
    .one_argument_check = false,
    .j_message_via_mex = false,
};

}  // namespace

// The straightforward driver: J levels in place in y, finest first. Level 0
// reads the image straight from x; every offset is 64-bit, since an image may
// hold more than 2^31 elements. Zero levels leave the image as it is. It is
// the plain form that the fast driver below must match bit for bit.
void wavelet_multi_level2D_reference(double* y, const double* x, int M, int N, const double* h0,
                                     const double* h1, int L, int J, int flag) {
  const std::ptrdiff_t rows = M;
  with_image_scratch(y, x, M, N, J, [&](double* scratch1, double* scratch2, int) {
    int m = M, n = N;
    for (int j = 0; j < J; ++j) {
      // Columns of the active block: contiguous, transformed where they lie.
      for (std::ptrdiff_t c = 0; c < n; ++c) {
        double* column = y + c * rows;
        if (j == 0) {
          wavelet_one_level_reference(column, x + c * rows, M, h0, h1, L, flag);
        } else {
          std::copy(column, column + m, scratch1);
          wavelet_one_level_reference(column, scratch1, m, h0, h1, L, flag);
        }
      }
      // Rows of the active block: M apart, gathered, transformed and scattered.
      transform_rows_reference(y, rows, m, n, scratch1, scratch2,
                               [=](double* out, const double* in, int count) {
                                 wavelet_one_level_reference(out, in, count, h0, h1, L, flag);
                               });
      m >>= 1;
      n >>= 1;
    }
  });
}

namespace {

// The fast driver, with its vectorised loops built for the given target: the
// same levels and the same arithmetic per element as the straightforward
// one. The columns go through the fast 1-D level and the rows of the active
// block through the row pass (row_pass.h), which works a strip of rows at a
// time over whole columns instead of gathering rows one by one. The column
// pass writes each column where the row pass wants it: straight from x at
// level 0, and at later levels in place by following the cycles of that
// order, each column's input copied aside just before the column above it in
// the cycle overwrites it. The same two scratch buffers serve as the row
// pass's work memory.
void multi_level2D(simd::Target target, double* y, const double* x, int M, int N,
                   const double* h0, const double* h1, int L, int J, int flag) {
  const std::ptrdiff_t rows = M;
  with_image_scratch(y, x, M, N, J, [&](double* scratch1, double* scratch2, int longest) {
    auto column = [y, rows](std::ptrdiff_t c) { return y + c * rows; };
    int m = M, n = N;
    for (int j = 0; j < J; ++j) {
      auto place = [n, L](std::ptrdiff_t c) { return wavelet_rows_input_column(c, n, L); };
      if (j == 0) {
        for (std::ptrdiff_t c = 0; c < n; ++c)
          wavelet_one_level_for_target(target, column(place(c)), x + c * rows, M, h0, h1, L, flag);
      } else {
        // m ≤ M/2 and n ≤ N/2 here, so one bit per column fits behind a column
        // in scratch 2.
        auto* done = reinterpret_cast<unsigned char*>(scratch2 + m);
        strip::clear_done(done, n);
        for (std::ptrdiff_t first = 0; first < n; ++first) {
          if (strip::is_done(done, first)) continue;
          strip::mark_done(done, first);
          double* input = scratch1;
          double* next = scratch2;
          std::copy(column(first), column(first) + m, input);
          for (std::ptrdiff_t c = first;;) {
            const std::ptrdiff_t to = place(c);
            if (to != first) {
              std::copy(column(to), column(to) + m, next);
              strip::mark_done(done, to);
              // The cycle's next column jumps to another place in the block;
              // its reads overlap this column's level.
              if (place(to) != first) strip::prefetch_doubles(column(place(to)), m);
            }
            wavelet_one_level_for_target(target, column(to), input, m, h0, h1, L, flag);
            if (to == first) break;
            std::swap(input, next);
            c = to;
          }
        }
      }
      wavelet_rows_for_target(target, y, rows, m, n, h0, h1, L, flag, scratch1, scratch2, longest);
      m >>= 1;
      n >>= 1;
    }
  });
}

}  // namespace

// J levels on the widest instruction set this processor runs.
void wavelet_multi_level2D(double* y, const double* x, int M, int N, const double* h0,
                           const double* h1, int L, int J, int flag) {
  multi_level2D(simd::best(), y, x, M, N, h0, h1, L, J, flag);
}

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  run_driver_gateway<wavelet_multi_level2D_reference, multi_level2D,
                     wavelet_multi_level2D>(kGateway, nlhs, plhs, nrhs, prhs);
}
