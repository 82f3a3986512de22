// dyx: forward discrete wavelet transform of a real column vector.
//   y = dyx(x, h0, h1, J, flag)
// y holds the level-J approximation, then the details of levels J, J−1, …, 1.
#include <algorithm>
#include <cstdint>

#include "../host/mex_api.h"
#include "../host/wavelet_frame.h"
#include "../kernels/dyx_level.h"

namespace {

constexpr WaveletGateway kGateway{
    .data_name = "x",
    .two_dimensional = false,
    .one_argument_check = false,
    .j_message_via_mex = true,
};

}  // namespace

// Runs J analysis levels, finest first; each level transforms the approximation
// the previous one left at the front of y. Zero levels leave the signal as it is.
void wavelet_multi_level(double* y, const double* x, int n, const double* h0, const double* h1,
                         int L, int J, int flag) {
  if (J == 0) {
    std::copy(x, x + n, y);
    return;
  }
  // Each level's approximation is copied in before the next level reads it:
  // no zero fill.
  auto* scratch = static_cast<double*>(mxMalloc(static_cast<std::size_t>(n / 2) * sizeof(double)));
  int m = n;
  for (int level = 0; level < J; ++level) {
    wavelet_one_level(y, level == 0 ? x : scratch, m, h0, h1, L, flag);
    m >>= 1;
    if (level + 1 < J) std::copy(y, y + m, scratch);
  }
  mxFree(scratch);
}

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const WaveletCall c = check_wavelet_call(kGateway, nlhs, nrhs, prhs);
  plhs[0] = mxCreateDoubleMatrix(static_cast<mwSize>(c.rows), 1, mxREAL);
  wavelet_multi_level(mxGetPr(plhs[0]), c.data, c.rows, c.h0, c.h1, c.L, c.J, c.flag);
}
