// idyx: inverse discrete wavelet transform of a real column of coefficients.
//   x = idyx(c, h0, h1, J, flag)
// c holds the level-J approximation, then the details of levels J, J−1, …, 1
// (the layout dyx produces); h0 and h1 are the synthesis filters.
#include <algorithm>
#include <cstddef>

#include "../host/mex_api.h"
#include "../host/wavelet_frame.h"
#include "../kernels/dyx_level.h"
#include "../kernels/simd_dispatch.h"
#include "driver_gateway.h"
#include "levels_in_place.h"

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

// The straightforward driver: J synthesis levels, coarsest first. Each level
// rebuilds, at the front of y, the approximation that the next finer level
// combines with its detail band of x, both copied into a scratch of n
// doubles. Zero levels leave the coefficients as they are. It is the plain
// form that the fast driver must match bit for bit.
void inv_wavelet_multi_level_reference(double* y, const double* x, int n, const double* h0,
                                       const double* h1, int L, int J, int flag) {
  if (J == 0) {
    std::copy(x, x + n, y);
    return;
  }
  auto* scratch = static_cast<double*>(mxCalloc(static_cast<std::size_t>(n), sizeof(double)));
  int m = n >> J;  // length of the coarsest approximation
  for (int k = J - 1; k >= 0; --k) {
    m <<= 1;  // the length rebuilt at this step
    inv_wavelet_one_level_reference(y, k == J - 1 ? x : scratch, m, h0, h1, L, flag);
    if (k > 0) {
      std::copy(y, y + m, scratch);
      std::copy(x + m, x + 2 * static_cast<std::ptrdiff_t>(m), scratch + m);
    }
  }
  mxFree(scratch);
}

namespace {

// The fast driver on the given target: the same levels without copies or
// scratch, each level rebuilding its approximation in place at the back of y
// and reading its details straight from x.
void inv_multi_level_for_target(simd::Target target, double* y, const double* x, int n,
                                const double* h0, const double* h1, int L, int J, int flag) {
  run_levels_in_place(
      [&](double* buffer, const double* d, int len) {
        return inv_wavelet_one_level_in_place_for_target(target, buffer, d, len, h0, h1, L, flag);
      },
      [&](double* out, const double* a, const double* d, int len) {
        inv_wavelet_one_level_split_for_target(target, out, a, d, len, h0, h1, L, flag);
      },
      y, x, n, J);
}

}  // namespace

// J levels on the widest instruction set this processor runs.
void inv_wavelet_multi_level(double* y, const double* x, int n, const double* h0,
                             const double* h1, int L, int J, int flag) {
  inv_multi_level_for_target(simd::best(), y, x, n, h0, h1, L, J, flag);
}

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  run_signal_gateway<inv_wavelet_multi_level_reference, inv_multi_level_for_target,
                     inv_wavelet_multi_level>(kGateway, nlhs, plhs, nrhs, prhs);
}
