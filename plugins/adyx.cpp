// adyx: the adjoint (transpose) of the forward 1-D wavelet transform dyx.
//   y = adyx(w, h0, h1, J, flag)
// w is in dyx's layout: the level-J approximation, then the details of levels
// J, J−1, …, 1; the result is Fᵀw for the map F that dyx applies with the same
// filters, J and flag. The length must be a power of two.
#include "../gateway/driver_gateway.h"

namespace {

// The Linux i386 build carries the revision that spreads and folds back for
// every flag; the other builds the tap-list revision.
#if defined(TOOLBOX_PROFILE_LINUX_I386)
constexpr AdjointRevision kRevision = AdjointRevision::kSpread;
#else
constexpr AdjointRevision kRevision = AdjointRevision::kTapLists;
#endif

constexpr WaveletGateway kGateway{
    .name = "adyx",
    .data_name = "w",
    .two_dimensional = false,
    .one_argument_check = true,
    .j_message_via_mex = false,
};

// The adjoint drivers with this build's revision.
#if defined(TOOLBOX_REFERENCE_DRIVER)
void literal(double* y, const double* w, int n, const double* h0, const double* h1, int L, int J,
             int flag, const WorkMemory& memory) {
  adj_wavelet_multi_level(y, w, n, h0, h1, L, J, flag, kRevision, memory);
}
#endif
[[maybe_unused]] void fast(simd::Target target, double* y, const double* w, int n, const double* h0,
          const double* h1, int L, int J, int flag, const WorkMemory& memory,
          const parallel::Workers& workers) {
  adj_wavelet_multi_level_for_target(target, y, w, n, h0, h1, L, J, flag, kRevision, memory,
                                     workers);
}

}  // namespace

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  run_signal_gateway<TOOLBOX_DRIVER(literal, fast)>(kGateway, nlhs, plhs, nrhs, prhs);
}
