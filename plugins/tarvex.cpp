// tarvex: the real noiselet transform of every column of a matrix.
//   y = tarvex(X)
// The column length n must be a power of two; the transform matrix has ±1
// entries, is symmetric, and applying it twice multiplies by n.
#include <cstdint>

#include "../gateway/arg_checks.h"
#include "../gateway/fresh_memory.h"
#include "../host/mex_api.h"
#include "../drivers/drivers.h"
#include "../gateway/threads.h"

namespace {

// Ends the call with message and the identifier error_ids.h gives it.
[[noreturn]] void fail(const char* message) { raise_error("tarvex", message); }

}  // namespace

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != 1) fail("One and only one input required.");
  if (nlhs > 1) fail("Too many output arguments.");

  const mxArray* X = prhs[0];
  // Full width, so that no row count passes the length tests by wrapping.
  std::uint64_t v = mxGetM(X);
  if (v < 2) fail("Vector length must be greater than 1.");
  while (v % 2 == 0) v /= 2;
  if (v > 1) fail("Vector length must be power of 2.");
  if (mxIsComplex(X)) fail("Input must be real.");

  // Data the transform reads must be doubles, and every dimension a 32-bit length.
  if (!is_full_double(X)) fail("Input X must be a full double array");
  if (!dims_fit_int(X)) fail("Input X must have fewer than 2^31 rows and columns");

  const int n = static_cast<int>(mxGetM(X));
  const int c = static_cast<int>(mxGetN(X));  // the columns of all later dimensions
  // The transform writes every element of every column. An array of more
  // than two dimensions is transformed as the matrix of its columns and keeps
  // its own dimensions.
  plhs[0] = is_two_dimensional(X)
                ? create_unfilled_result(static_cast<mwSize>(n), static_cast<mwSize>(c))
                : mxCreateNumericArray(mxGetNumberOfDimensions(X), mxGetDimensions(X),
                                       mxDOUBLE_CLASS, mxREAL);
  CallInterrupt interrupt;
  shared_noiselet_columns_for_target(simd::best(), mxGetPr(plhs[0]), mxGetPr(X), n, c,
                                     requested_workers(std::int64_t{n} * c, interrupt));
}
