// idyx: inverse discrete wavelet transform of a real column of coefficients.
//   x = idyx(c, h0, h1, J, flag)
// c holds the level-J approximation, then the details of levels J, J−1, …, 1
// (the layout dyx produces); h0 and h1 are the synthesis filters.
#include "../gateway/driver_gateway.h"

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
    .name = "idyx",
    .data_name = "x",
    .two_dimensional = false,
    .one_argument_check = kOneArgumentCheck,
    .j_message_via_mex = false,
};

}  // namespace

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  run_signal_gateway<TOOLBOX_DRIVER(inv_wavelet_multi_level, inv_wavelet_multi_level_for_target)>(kGateway, nlhs, plhs, nrhs, prhs);
}
