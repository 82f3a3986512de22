// dyx: forward discrete wavelet transform of a real column vector.
//   y = dyx(x, h0, h1, J, flag)
// y holds the level-J approximation, then the details of levels J, J−1, …, 1.
#include <algorithm>
#include <cstddef>

#include "../host/mex_api.h"
#include "../host/wavelet_frame.h"
#include "../kernels/dyx_level.h"
#include "../kernels/simd_dispatch.h"
#include "driver_gateway.h"

namespace {

constexpr WaveletGateway kGateway{
    .data_name = "x",
    .two_dimensional = false,
    .one_argument_check = false,
    .j_message_via_mex = true,
};

// J ≥ 1 levels, finest first: level 0 reads x, each later one the
// approximation the previous level left at the front of y, copied into the
// scratch of n/2 doubles first.
template <class OneLevel>
void run_levels(OneLevel one_level, double* y, const double* x, double* scratch, int n, int J) {
  int m = n;
  for (int level = 0; level < J; ++level) {
    one_level(y, level == 0 ? x : scratch, m);
    m >>= 1;
    if (level + 1 < J) std::copy(y, y + m, scratch);
  }
}

// The fast levels built for the given target.
void multi_level_for_target(simd::Target target, double* y, const double* x, int n,
                            const double* h0, const double* h1, int L, int J, int flag) {
  if (J == 0) {
    std::copy(x, x + n, y);
    return;
  }
  // Each level's approximation is copied in before the next level reads it:
  // no zero fill.
  auto* scratch = static_cast<double*>(mxMalloc(static_cast<std::size_t>(n / 2) * sizeof(double)));
  run_levels([&](double* out, const double* in, int len) {
    wavelet_one_level_for_target(target, out, in, len, h0, h1, L, flag);
  }, y, x, scratch, n, J);
  mxFree(scratch);
}

}  // namespace

// J levels on the widest instruction set this processor runs.
void wavelet_multi_level(double* y, const double* x, int n, const double* h0, const double* h1,
                         int L, int J, int flag) {
  multi_level_for_target(simd::best(), y, x, n, h0, h1, L, J, flag);
}

// The same levels by the literal loop, with the scratch from mxCalloc: the
// plain form that the fast driver must match bit for bit.
void wavelet_multi_level_reference(double* y, const double* x, int n, const double* h0,
                                   const double* h1, int L, int J, int flag) {
  if (J == 0) {
    std::copy(x, x + n, y);
    return;
  }
  auto* scratch = static_cast<double*>(mxCalloc(static_cast<std::size_t>(n / 2), sizeof(double)));
  run_levels([&](double* out, const double* in, int len) {
    wavelet_one_level_reference(out, in, len, h0, h1, L, flag);
  }, y, x, scratch, n, J);
  mxFree(scratch);
}

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  run_signal_gateway<wavelet_multi_level_reference, multi_level_for_target,
                     wavelet_multi_level>(kGateway, nlhs, plhs, nrhs, prhs);
}
