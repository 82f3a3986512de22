// dyx: forward discrete wavelet transform of a real column vector.
//   y = dyx(x, h0, h1, J, flag)
// y holds the level-J approximation, then the details of levels J, J−1, …, 1.
#include "../gateway/driver_gateway.h"

namespace {

constexpr WaveletGateway kGateway{
    .name = "dyx",
    .data_name = "x",
    .two_dimensional = false,
    .one_argument_check = false,
    .j_message_via_mex = true,
};

}  // namespace

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  run_signal_gateway<TOOLBOX_DRIVER(wavelet_multi_level, wavelet_multi_level_for_target)>(kGateway, nlhs, plhs, nrhs, prhs);
}
