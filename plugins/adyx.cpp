// adyx: the adjoint (transpose) of the forward 1-D wavelet transform dyx.
//   y = adyx(w, h0, h1, J, flag)
// w is in dyx's layout: the level-J approximation, then the details of levels
// J, J−1, …, 1; the result is Fᵀw for the map F that dyx applies with the same
// filters, J and flag. The length must be a power of two.
#include <algorithm>
#include <cstddef>

#include "../host/mex_api.h"
#include "../host/wavelet_frame.h"
#include "../kernels/adyx_level_mod.h"

namespace {

// The Linux i386 build carries the revision that spreads and folds back for
// every flag; the other builds the tap-list revision.
#if defined(TOOLBOX_PROFILE_LINUX_I386)
namespace level = adyx_level_mod::spread_revision;
#else
namespace level = adyx_level_mod;
#endif

constexpr WaveletGateway kGateway{
    .data_name = "w",
    .two_dimensional = false,
    .one_argument_check = true,
    .j_message_via_mex = false,
};

}  // namespace

// Runs the transposed levels of the forward transform in reverse order,
// coarsest first, each on the leading n/2^j entries of y; the finer details
// wait unchanged in y until their level reads them. Zero levels leave w as it
// is.
void adj_wavelet_multi_level(double* y, const double* w, int n, const double* h0,
                             const double* h1, int L, int J, int flag) {
  auto* scratch = static_cast<double*>(mxCalloc(static_cast<std::size_t>(n), sizeof(double)));
  std::copy(w, w + n, y);
  for (int j = J - 1; j >= 0; --j) {
    const int len = n >> j;
    level::adj_wavelet_one_level(scratch, y, len, h0, h1, L, flag);
    std::copy(scratch, scratch + len, y);
  }
  mxFree(scratch);
}

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const WaveletCall c = check_wavelet_call(kGateway, nlhs, nrhs, prhs);
  plhs[0] = mxCreateDoubleMatrix(static_cast<mwSize>(c.rows), 1, mxREAL);
  adj_wavelet_multi_level(mxGetPr(plhs[0]), c.data, c.rows, c.h0, c.h1, c.L, c.J, c.flag);
}
