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
#include "../kernels/adjoint_level2d.h"
#include "../kernels/adyx_level.h"
#include "../kernels/simd_dispatch.h"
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

// The straightforward driver: J transposed levels in place in y, each on the
// top-left M/2^j × N/2^j block; elements outside the block keep their values.
// Every offset is 64-bit, since an image may hold more than 2^31 elements.
// Zero levels leave w as it is. It is the plain form that the fast driver
// below must match bit for bit.
void adj_wavelet_multi_level2D_reference(double* y, const double* w, int M, int N,
                                         const double* h0, const double* h1, int L, int J,
                                         int flag) {
  const std::ptrdiff_t rows = M;
  const auto longest = static_cast<std::size_t>(std::max(M, N));
  auto* scratch1 = static_cast<double*>(mxCalloc(longest, sizeof(double)));
  auto* scratch2 = static_cast<double*>(mxCalloc(longest, sizeof(double)));
  std::copy(w, w + rows * N, y);
  for (int j = J - 1; j >= 0; --j) {
    const std::ptrdiff_t m = M >> j, n = N >> j;
    // Rows of the active block: M apart, gathered, transformed and scattered.
    transform_rows_reference(y, rows, m, n, scratch1, scratch2,
                             [=](double* out, const double* in, int count) {
                               adyx_level::adj_wavelet_one_level_reference(out, in, count, h0, h1,
                                                                           L, flag);
                             });
    // Columns of the active block: contiguous.
    for (std::ptrdiff_t c = 0; c < n; ++c) {
      double* column = y + c * rows;
      std::copy(column, column + m, scratch1);
      adyx_level::adj_wavelet_one_level_reference(scratch2, scratch1, static_cast<int>(m), h0, h1,
                                                  L, flag);
      std::copy(scratch2, scratch2 + m, column);
    }
  }
  mxFree(scratch1);
  mxFree(scratch2);
}

namespace {

// The fast driver, with its vectorised loops built for the given target: the
// same levels and the same arithmetic per element as the straightforward
// one, but each level transforms its rows a strip at a time over whole
// columns and then its columns where they lie (adjoint_level2d.h), and takes
// the elements that are still w's straight from w, so that no pass copies w
// into y first. The same two scratch buffers serve as the level's work
// memory.
void adj_multi_level2D(simd::Target target, double* y, const double* w, int M, int N,
                       const double* h0, const double* h1, int L, int J, int flag) {
  const std::ptrdiff_t rows = M;
  with_image_scratch(y, w, M, N, J, [&](double* scratch1, double* scratch2, int longest) {
    for (int j = J - 1; j >= 0; --j) {
      const int m = M >> j, n = N >> j;
      // The coarser levels have worked on the top-left m/2 × n/2 block only;
      // the rest of this level's block is still w's.
      const bool coarsest = j == J - 1;
      adj_wavelet_level2D_for_target(target, y, w, rows, m, n, coarsest ? 0 : m / 2,
                                     coarsest ? 0 : n / 2, h0, h1, L, flag, scratch1, scratch2,
                                     longest);
    }
  });
}

}  // namespace

// J transposed levels on the widest instruction set this processor runs.
void adj_wavelet_multi_level2D(double* y, const double* w, int M, int N, const double* h0,
                               const double* h1, int L, int J, int flag) {
  adj_multi_level2D(simd::best(), y, w, M, N, h0, h1, L, J, flag);
}

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  run_driver_gateway<adj_wavelet_multi_level2D_reference, adj_multi_level2D,
                     adj_wavelet_multi_level2D>(kGateway, nlhs, plhs, nrhs, prhs);
}
