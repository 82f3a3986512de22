// dyxshrink: soft-thresholding of coefficients in the layout of dyx or dyx2.
//   z = dyxshrink(c, t, J)
// A column is dyx's layout, any other matrix dyx2's; the level-J
// approximation is copied, every detail coefficient of level j moves toward
// zero by t(j) (t a scalar or one value per level), complex ones in magnitude.
#include <cmath>
#include <cstdint>

#include "../drivers/shrink_layout.h"
#include "../gateway/arg_checks.h"
#include "../gateway/fresh_memory.h"
#include "../gateway/threads.h"
#include "../host/mex_api.h"

namespace {

// Ends the call with message and the identifier error_ids.h gives it.
[[noreturn]] void fail(const char* message) { raise_error("dyxshrink", message); }

// J levels fit a length when 2^J divides it (every J up to 31 fits 0).
bool levels_fit(std::int64_t length, int J) {
  return J >= 0 && J <= 31 && length % (std::int64_t{1} << J) == 0;
}

}  // namespace

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != 3) fail("Exactly three inputs required");
  if (nlhs > 1) fail("Too many output arguments");

  const mxArray* c = prhs[0];
  const mxArray* t = prhs[1];
  if (!is_full_double(c)) fail("Input c must be a full double array");
  if (!is_two_dimensional(c)) fail("Input c must be a matrix");
  if (!dims_fit_int(c)) fail("Input c must have fewer than 2^31 rows and columns");
  if (!is_full_double(t)) fail("Input t must be a full double array");
  if (mxIsComplex(t)) fail("Input t must be real");

  const auto M = static_cast<std::int64_t>(mxGetM(c));
  const auto N = static_cast<std::int64_t>(mxGetN(c));
  const bool one_d = N == 1;
  const int J = scalar_to_int(prhs[2]);  // kNotAnInteger for an unreadable J
  if (!levels_fit(M, J) || (!one_d && !levels_fit(N, J)))
    fail("Input J must be an integer from 0 to 31 with 2^J dividing the length of a column or "
         "the rows and columns of an image");

  const mwSize count = mxGetNumberOfElements(t);
  if (count != 1 && count != static_cast<mwSize>(J))
    fail("Input t must be a scalar or hold one threshold per level");
  const double* given = mxGetPr(t);
  double thresholds[32];
  for (int j = 0; j < J || (j == 0 && count == 1); ++j) {
    const double v = given[count == 1 ? 0 : j];
    if (!std::isfinite(v) || v < 0) fail("Thresholds must be finite and non-negative");
    if (j < 32) thresholds[j] = v;
  }

  ShrinkLayout layout;
  layout.rows = M;
  layout.columns = N;
  layout.levels = J;
  layout.one_d = one_d;
  layout.thresholds = thresholds;
  const parallel::Workers workers = requested_workers();
  if (mxIsComplex(c)) {
    plhs[0] = mxCreateDoubleMatrix(static_cast<mwSize>(M), static_cast<mwSize>(N), mxCOMPLEX);
    shrink_layout_complex_for_target(simd::best(), mxGetPr(plhs[0]), mxGetPi(plhs[0]),
                                     mxGetPr(c), mxGetPi(c), layout, workers);
  } else {
    plhs[0] = create_unfilled_result(static_cast<mwSize>(M), static_cast<mwSize>(N));
    shrink_layout_for_target(simd::best(), mxGetPr(plhs[0]), mxGetPr(c), layout, workers);
  }
}
