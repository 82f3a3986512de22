// adyx2: the adjoint (transpose) of the forward 2-D wavelet transform dyx2.
//   y = adyx2(w, h0, h1, J, flag)
// w is in dyx2's layout; the result is Fᵀw for the map F that dyx2 applies
// with the same filters, J and flag. dyx2 transforms each level's columns and
// then its rows, finest level first; the transpose runs the transposed steps
// the other way round: coarsest level first, rows before columns.
#include <algorithm>
#include <cstddef>

#include "../host/mex_api.h"
#include "../host/wavelet_frame.h"
#include "../kernels/adyx_level.h"

namespace {

constexpr WaveletGateway kGateway{
    .data_name = "w",
    .two_dimensional = true,
    .one_argument_check = false,
    .j_message_via_mex = false,
};

}  // namespace

// Runs J transposed levels in place in y, each on the top-left M/2^j × N/2^j
// block; elements outside the block keep their values. Every offset is
// 64-bit, since an image may hold more than 2^31 elements. Zero levels leave
// w as it is.
void adj_wavelet_multi_level2D(double* y, const double* w, int M, int N, const double* h0,
                               const double* h1, int L, int J, int flag) {
  const std::ptrdiff_t rows = M;
  const auto longest = static_cast<std::size_t>(std::max(M, N));
  auto* scratch1 = static_cast<double*>(mxCalloc(longest, sizeof(double)));
  auto* scratch2 = static_cast<double*>(mxCalloc(longest, sizeof(double)));
  std::copy(w, w + rows * N, y);
  for (int j = J - 1; j >= 0; --j) {
    const std::ptrdiff_t m = M >> j, n = N >> j;
    // Rows of the active block: M apart, gathered, transformed and scattered.
    for (std::ptrdiff_t r = 0; r < m; ++r) {
      for (std::ptrdiff_t k = 0; k < n; ++k) scratch1[k] = y[r + k * rows];
      adyx_level::adj_wavelet_one_level(scratch2, scratch1, static_cast<int>(n), h0, h1, L, flag);
      for (std::ptrdiff_t k = 0; k < n; ++k) y[r + k * rows] = scratch2[k];
    }
    // Columns of the active block: contiguous.
    for (std::ptrdiff_t c = 0; c < n; ++c) {
      double* column = y + c * rows;
      std::copy(column, column + m, scratch1);
      adyx_level::adj_wavelet_one_level(scratch2, scratch1, static_cast<int>(m), h0, h1, L, flag);
      std::copy(scratch2, scratch2 + m, column);
    }
  }
  mxFree(scratch1);
  mxFree(scratch2);
}

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const WaveletCall c = check_wavelet_call(kGateway, nlhs, nrhs, prhs);
  plhs[0] = mxCreateDoubleMatrix(static_cast<mwSize>(c.rows), static_cast<mwSize>(c.cols), mxREAL);
  adj_wavelet_multi_level2D(mxGetPr(plhs[0]), c.data, c.rows, c.cols, c.h0, c.h1, c.L, c.J, c.flag);
}
