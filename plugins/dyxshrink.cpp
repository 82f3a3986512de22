// dyxshrink: soft-thresholding of coefficients in the layout of dyx or dyx2.
//   z = dyxshrink(c, t, J)
//   [x, z] = dyxshrink(c, t, J, g, s, x0, beta)
// A column is dyx's layout, any other matrix dyx2's; the level-J
// approximation is copied, every detail coefficient of level j moves toward
// zero by t(j) (t a scalar or one value per level), complex ones in magnitude.
// The step form shrinks c − s·g and extrapolates z = x + beta·(x − x0) in the
// same pass, a proximal-gradient iteration's work on the coefficients.
#include "drivers/shrink_layout.h"
#include "gateway/fresh_memory.h"
#include "gateway/host_memory.h"
#include "gateway/threads.h"
#include "gateway/translate_call.h"
#include "rules/dyxshrink_rules.h"

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  using namespace waveletops;
  const Ruling<DyxshrinkCall> ruling =
      dyxshrink_rules(describe_call(nlhs, nrhs, prhs, dyxshrink_shape(nrhs)));
  const DyxshrinkCall& c = checked_or_raise(ruling);
  const ShrinkLayout layout{c.rows, c.columns, c.J, c.one_d, c.thresholds};
  const auto M = static_cast<mwSize>(c.rows);
  const auto N = static_cast<mwSize>(c.columns);
  const std::int64_t elements = std::int64_t{c.rows} * c.columns;
  if (c.step) {
    // Every element of both is written; an extrapolation nobody asked for goes
    // to work memory and is dropped.
    plhs[0] = create_unfilled_result(M, N);
    double* next = nullptr;
    if (nlhs > 1) {
      plhs[1] = create_unfilled_result(M, N);
      next = mxGetPr(plhs[1]);
    } else {
      next = host_memory().unfilled_array<double>(static_cast<std::size_t>(M * N));
    }
    const ShrinkStep step{c.g, c.s, c.x0, c.beta, next};
    shrink_layout_step_for_target(simd::best(), mxGetPr(plhs[0]), c.c, step, layout,
                                  requested_workers(elements));
    if (nlhs <= 1) host_memory().release(next);
  } else if (c.is_complex) {
    // Complex results are zero-filled by the host; only this path makes one.
    plhs[0] = mxCreateDoubleMatrix(M, N, mxCOMPLEX);
    shrink_layout_complex_for_target(simd::best(), mxGetPr(plhs[0]), mxGetPi(plhs[0]), c.c,
                                     mxGetPi(prhs[0]), layout, requested_workers(elements));
  } else {
    // Every element is written.
    plhs[0] = create_unfilled_result(M, N);
    shrink_layout_for_target(simd::best(), mxGetPr(plhs[0]), c.c, layout,
                             requested_workers(elements));
  }
}
