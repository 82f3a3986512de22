// aidyx: the exact transpose of idyx.
//   c = aidyx(x, h0, h1, J, flag)
// x holds n samples; c, laid out as dyx's coefficients (the level-J
// approximation, then the details of levels J, J−1, …, 1), is Sᵀx for the map
// S that idyx applies with the same synthesis filters, J and flag.
#include "gateway/driver_gateway.h"

namespace waveletops {

namespace {

constexpr WaveletGateway kGateway{
    .name = "aidyx",
    .data_name = "x",
    .two_dimensional = false,
    .one_argument_check = false,
    .j_message_via_mex = false,
};

}  // namespace

}  // namespace waveletops

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  using namespace waveletops;
  run_signal_gateway<TOOLBOX_DRIVER(adj_inv_wavelet_multi_level, adj_inv_wavelet_multi_level_for_target)>(
      kGateway, nlhs, plhs, nrhs, prhs);
}
