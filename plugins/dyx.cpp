// dyx: forward discrete wavelet transform of a real column vector.
//   y = dyx(x, h0, h1, J, flag)
// y holds the level-J approximation, then the details of levels J, J−1, …, 1.
#include "../gateway/driver_gateway.h"

namespace {

constexpr WaveletGateway kGateway{
    .data_name = "x",
    .two_dimensional = false,
    .one_argument_check = false,
    .j_message_via_mex = true,
};

void plain(double* y, const double* x, int n, int, const double* h0, const double* h1, int L, int J,
           int flag, const WorkMemory& memory) {
  wavelet_multi_level(y, x, n, h0, h1, L, J, flag, memory);
}
void fast(simd::Target target, double* y, const double* x, int n, int, const double* h0,
          const double* h1, int L, int J, int flag, const WorkMemory& memory) {
  wavelet_multi_level_for_target(target, y, x, n, h0, h1, L, J, flag, memory);
}

}  // namespace

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  run_driver_gateway<plain, fast>(kGateway, nlhs, plhs, nrhs, prhs);
}
