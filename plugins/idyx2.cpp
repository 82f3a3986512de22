// idyx2: inverse separable wavelet transform of an image's coefficients.
//   y = idyx2(w, h0, h1, J, flag)
// w holds the layout dyx2 produces; h0 and h1 are the synthesis filters.
// Level e works on the top-left M/2^e × N/2^e block: its top-left quarter is
// the approximation that the coarser level rebuilt (or, at the coarsest
// level, the one stored in w) and its other three quarters are the level's
// details from w. Each level synthesises the block's columns, then its rows.
#include "../gateway/driver_gateway.h"

namespace {

constexpr WaveletGateway kGateway{
    .name = "idyx2",
    .data_name = "w",
    .two_dimensional = true,
    .one_argument_check = false,
    .j_message_via_mex = false,
};

}  // namespace

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  run_driver_gateway<TOOLBOX_DRIVER(inv_wavelet_multi_level2D, inv_wavelet_multi_level2D_for_target)>(
      kGateway, nlhs, plhs, nrhs, prhs);
}
