// dyx2: separable forward wavelet transform of a real image over J levels.
//   y = dyx2(x, h0, h1, J, flag)
// Level j transforms the columns and then the rows of the top-left
// M/2^j × N/2^j block of y, its active block. Of the block's four quarters
// the top-left keeps the approximation (lowpass both ways), which the next
// level transforms again; the top-right is lowpass down the columns and
// highpass along the rows, the bottom-left highpass down the columns and
// lowpass along the rows, the bottom-right highpass both ways.
#include "../gateway/driver_gateway.h"

namespace {

constexpr WaveletGateway kGateway{
    .name = "dyx2",
    .data_name = "x",
    .two_dimensional = true,
    .one_argument_check = false,
    .j_message_via_mex = false,
};

}  // namespace

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  run_driver_gateway<TOOLBOX_DRIVER(wavelet_multi_level2D, wavelet_multi_level2D_for_target)>(kGateway, nlhs, plhs,
                                                                              nrhs, prhs);
}
