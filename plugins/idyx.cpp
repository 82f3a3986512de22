// idyx: inverse discrete wavelet transform of a real column of coefficients.
//   x = idyx(c, h0, h1, J, flag)
// c holds the level-J approximation, then the details of levels J, J−1, …, 1
// (the layout dyx produces); h0 and h1 are the synthesis filters.
#include <algorithm>
#include <cstddef>

#include "../host/mex_api.h"
#include "../host/wavelet_frame.h"
#include "../kernels/dyx_level.h"

namespace {

// The Linux i386 build carries the older kernel revision: its length check is
// the one-argument form (powers of two only), and the filters are checked
// before J is read.
#if defined(TOOLBOX_PROFILE_LINUX_I386)
constexpr bool kOneArgumentCheck = true;
#else
constexpr bool kOneArgumentCheck = false;
#endif

constexpr WaveletGateway kGateway{
    .data_name = "x",
    .two_dimensional = false,
    .one_argument_check = kOneArgumentCheck,
    .j_message_via_mex = false,
};

}  // namespace

// Runs J synthesis levels, coarsest first. Each level rebuilds, at the front of
// y, the approximation that the next finer level combines with its detail band
// of x. Zero levels leave the coefficients as they are.
void inv_wavelet_multi_level(double* y, const double* x, int n, const double* h0,
                             const double* h1, int L, int J, int flag) {
  if (J == 0) {
    std::copy(x, x + n, y);
    return;
  }
  auto* scratch = static_cast<double*>(mxCalloc(static_cast<std::size_t>(n), sizeof(double)));
  int m = n >> J;  // length of the coarsest approximation
  for (int k = J - 1; k >= 0; --k) {
    m <<= 1;  // the length rebuilt at this step
    inv_wavelet_one_level(y, k == J - 1 ? x : scratch, m, h0, h1, L, flag);
    if (k > 0) {
      std::copy(y, y + m, scratch);
      std::copy(x + m, x + 2 * static_cast<std::ptrdiff_t>(m), scratch + m);
    }
  }
  mxFree(scratch);
}

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const WaveletCall c = check_wavelet_call(kGateway, nlhs, nrhs, prhs);
  plhs[0] = mxCreateDoubleMatrix(static_cast<mwSize>(c.rows), 1, mxREAL);
  inv_wavelet_multi_level(mxGetPr(plhs[0]), c.data, c.rows, c.h0, c.h1, c.L, c.J, c.flag);
}
