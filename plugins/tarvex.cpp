// tarvex: the real noiselet transform of every column of a matrix.
//   y = tarvex(X)
// The column length n must be a power of two; the transform matrix has ±1
// entries, is symmetric, and applying it twice multiplies by n.
#include "drivers/drivers.h"
#include "gateway/fresh_memory.h"
#include "gateway/threads.h"
#include "gateway/translate_call.h"
#include "rules/tarvex_rules.h"

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  using namespace waveletops;
  const Ruling<TarvexCall> ruling = tarvex_rules(describe_call(nlhs, nrhs, prhs, kTarvexShape));
  const TarvexCall& c = checked_or_raise(ruling);
  // The transform writes every element of every column.
  plhs[0] = c.keep_input_dimensions
                ? mxCreateNumericArray(mxGetNumberOfDimensions(prhs[0]), mxGetDimensions(prhs[0]),
                                       mxDOUBLE_CLASS, mxREAL)
                : create_unfilled_result(static_cast<mwSize>(c.n), static_cast<mwSize>(c.c));
  shared_noiselet_columns_for_target(simd::best(), mxGetPr(plhs[0]), c.X, c.n, c.c,
                                     requested_workers());
}
