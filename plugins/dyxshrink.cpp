// dyxshrink: soft-thresholding of coefficients in the layout of dyx or dyx2.
//   z = dyxshrink(c, t, J)
// A column is dyx's layout, any other matrix dyx2's; the level-J
// approximation is copied, every detail coefficient of level j moves toward
// zero by t(j) (t a scalar or one value per level), complex ones in magnitude.
#include "drivers/shrink_layout.h"
#include "gateway/fresh_memory.h"
#include "gateway/threads.h"
#include "gateway/translate_call.h"
#include "rules/dyxshrink_rules.h"

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  using namespace waveletops;
  const Ruling<DyxshrinkCall> ruling =
      dyxshrink_rules(describe_call(nlhs, nrhs, prhs, kDyxshrinkShape));
  const DyxshrinkCall& c = checked_or_raise(ruling);
  const ShrinkLayout layout{c.rows, c.columns, c.J, c.one_d, c.thresholds};
  const auto M = static_cast<mwSize>(c.rows);
  const auto N = static_cast<mwSize>(c.columns);
  if (c.is_complex) {
    // Complex results are zero-filled by the host; only this path makes one.
    plhs[0] = mxCreateDoubleMatrix(M, N, mxCOMPLEX);
    shrink_layout_complex_for_target(simd::best(), mxGetPr(plhs[0]), mxGetPi(plhs[0]), c.c,
                                     mxGetPi(prhs[0]), layout, requested_workers());
  } else {
    // Every element is written.
    plhs[0] = create_unfilled_result(M, N);
    shrink_layout_for_target(simd::best(), mxGetPr(plhs[0]), c.c, layout, requested_workers());
  }
}
