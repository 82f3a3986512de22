// aidyx2: the exact transpose of idyx2.
//   C = aidyx2(X, h0, h1, J, flag)
// X is an M × N image; C, laid out as dyx2's coefficients, is Sᵀ applied to
// X for the map S that idyx2 applies with the same synthesis filters, J and
// flag. Level j transposes the synthesis of the columns and then of the rows
// of the top-left M/2^j × N/2^j block, finest first.
#include "gateway/driver_gateway.h"

namespace waveletops {

namespace {

constexpr WaveletGateway kGateway{
    .name = "aidyx2",
    .data_name = "x",
    .two_dimensional = true,
    .one_argument_check = false,
    .j_message_via_mex = false,
};

}  // namespace

}  // namespace waveletops

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  using namespace waveletops;
  run_driver_gateway<TOOLBOX_DRIVER(adj_inv_wavelet_multi_level2D, adj_inv_wavelet_multi_level2D_for_target)>(
      kGateway, nlhs, plhs, nrhs, prhs);
}
