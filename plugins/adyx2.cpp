// adyx2: the adjoint (transpose) of the forward 2-D wavelet transform dyx2.
//   y = adyx2(w, h0, h1, J, flag)
// w is in dyx2's layout; the result is Fᵀw for the map F that dyx2 applies
// with the same filters, J and flag. dyx2 transforms each level's columns and
// then its rows, finest level first; the transpose runs the transposed steps
// the other way round: coarsest level first, rows before columns.
#include "../gateway/driver_gateway.h"

namespace {

constexpr WaveletGateway kGateway{
    .name = "adyx2",
    .data_name = "w",
    .two_dimensional = true,
    .one_argument_check = false,
    .j_message_via_mex = false,
};

}  // namespace

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  run_driver_gateway<TOOLBOX_DRIVER(adj_wavelet_multi_level2D, adj_wavelet_multi_level2D_for_target)>(
      kGateway, nlhs, plhs, nrhs, prhs);
}
