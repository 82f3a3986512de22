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

namespace {

constexpr WaveletGateway kGateway{
    .data_name = "x",
    .two_dimensional = true,
    .one_argument_check = false,
    .j_message_via_mex = false,
};

}  // namespace

// Runs J levels in place in y, finest first. Level 0 reads the image straight
// from x; every offset is 64-bit, since an image may hold more than 2^31
// elements. Zero levels leave the image as it is.
void wavelet_multi_level2D(double* y, const double* x, int M, int N, const double* h0,
                           const double* h1, int L, int J, int flag) {
  const std::ptrdiff_t rows = M;
  if (J == 0) {
    std::copy(x, x + rows * N, y);
    return;
  }
  const auto longest = static_cast<std::size_t>(std::max(M, N));
  auto* scratch1 = static_cast<double*>(mxCalloc(longest, sizeof(double)));
  auto* scratch2 = static_cast<double*>(mxCalloc(longest, sizeof(double)));
  int m = M, n = N;
  for (int j = 0; j < J; ++j) {
    // Columns of the active block: contiguous, transformed where they lie.
    for (std::ptrdiff_t c = 0; c < n; ++c) {
      double* column = y + c * rows;
      if (j == 0) {
        wavelet_one_level(column, x + c * rows, M, h0, h1, L, flag);
      } else {
        std::copy(column, column + m, scratch1);
        wavelet_one_level(column, scratch1, m, h0, h1, L, flag);
      }
    }
    // Rows of the active block: M apart, gathered, transformed and scattered.
    for (std::ptrdiff_t r = 0; r < m; ++r) {
      for (std::ptrdiff_t k = 0; k < n; ++k) scratch1[k] = y[r + k * rows];
      wavelet_one_level(scratch2, scratch1, n, h0, h1, L, flag);
      for (std::ptrdiff_t k = 0; k < n; ++k) y[r + k * rows] = scratch2[k];
    }
    m >>= 1;
    n >>= 1;
  }
  mxFree(scratch1);
  mxFree(scratch2);
}

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const WaveletCall c = check_wavelet_call(kGateway, nlhs, nrhs, prhs);
  plhs[0] = mxCreateDoubleMatrix(static_cast<mwSize>(c.rows), static_cast<mwSize>(c.cols), mxREAL);
  wavelet_multi_level2D(mxGetPr(plhs[0]), c.data, c.rows, c.cols, c.h0, c.h1, c.L, c.J, c.flag);
}
