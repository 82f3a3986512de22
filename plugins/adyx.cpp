// adyx: the adjoint (transpose) of the forward 1-D wavelet transform dyx.
//   y = adyx(w, h0, h1, J, flag)
// w is in dyx's layout: the level-J approximation, then the details of levels
// J, J−1, …, 1; the result is Fᵀw for the map F that dyx applies with the same
// filters, J and flag. The length must be a power of two.
#include <algorithm>
#include <cstddef>

#include "../host/mex_api.h"
#include "../host/wavelet_frame.h"
#include "../kernels/adyx_level_mod.h"
#include "../kernels/simd_dispatch.h"
#include "driver_gateway.h"
#include "levels_in_place.h"

namespace {

// The Linux i386 build carries the revision that spreads and folds back for
// every flag; the other builds the tap-list revision.
#if defined(TOOLBOX_PROFILE_LINUX_I386)
namespace level = adyx_level_mod::spread_revision;
#else
namespace level = adyx_level_mod;
#endif

constexpr WaveletGateway kGateway{
    .data_name = "w",
    .two_dimensional = false,
    .one_argument_check = true,
    .j_message_via_mex = false,
};

// The fast levels built for the given target, each in place at the back of
// y with no scratch.
void adj_multi_level_for_target(simd::Target target, double* y, const double* w, int n,
                                const double* h0, const double* h1, int L, int J, int flag) {
  run_levels_in_place(
      [&](double* buffer, const double* d, int len) {
        return level::adj_wavelet_one_level_in_place_for_target(target, buffer, d, len, h0, h1, L,
                                                                flag);
      },
      [&](double* out, const double* a, const double* d, int len) {
        level::adj_wavelet_one_level_split_for_target(target, out, a, d, len, h0, h1, L, flag);
      },
      y, w, n, J);
}

}  // namespace

// J transposed levels by the fast level on the widest instruction set this
// processor runs.
void adj_wavelet_multi_level(double* y, const double* w, int n, const double* h0,
                             const double* h1, int L, int J, int flag) {
  adj_multi_level_for_target(simd::best(), y, w, n, h0, h1, L, J, flag);
}

// The same levels by the literal loops and the literal driver: the
// transposed levels of the forward transform in reverse order, coarsest
// first, each on the leading n/2^j entries of y, with a copy of each level's
// result back into y from a scratch of n doubles; the finer details wait
// unchanged in y until their level reads them. Zero levels leave w as it is.
// The plain form that the fast one must match bit for bit.
void adj_wavelet_multi_level_reference(double* y, const double* w, int n, const double* h0,
                                       const double* h1, int L, int J, int flag) {
  auto* scratch = static_cast<double*>(mxCalloc(static_cast<std::size_t>(n), sizeof(double)));
  std::copy(w, w + n, y);
  for (int j = J - 1; j >= 0; --j) {
    const int len = n >> j;
    level::adj_wavelet_one_level_reference(scratch, y, len, h0, h1, L, flag);
    std::copy(scratch, scratch + len, y);
  }
  mxFree(scratch);
}

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  run_signal_gateway<adj_wavelet_multi_level_reference, adj_multi_level_for_target,
                     adj_wavelet_multi_level>(kGateway, nlhs, plhs, nrhs, prhs);
}
