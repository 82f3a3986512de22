// colmul: a matrix restricted to a list of its columns, times a vector.
//   y = colmul(A, x, gamma, 0)   y = A(:, gamma) * x(gamma)   (M×1)
//   y = colmul(A, y, gamma, 1)   y = A(:, gamma)' * y         (K×1)
// The submatrix is never formed: each listed column is read in place.
#include "drivers/drivers.h"
#include "gateway/fresh_memory.h"
#include "gateway/threads.h"
#include "gateway/translate_call.h"
#include "rules/colmul_rules.h"

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  using namespace waveletops;
  const Ruling<ColmulCall> ruling = colmul_rules(describe_call(nlhs, nrhs, prhs, kColmulShape));
  const ColmulCall& c = ruling.call;
  // Both products write every entry (an empty list or a matrix without rows
  // gives zeros), so the result is created without the zero fill; a failure
  // after it leaves it to the host.
  if (ruling.passed() || ruling.result_before_failure)
    plhs[0] = create_unfilled_result(static_cast<mwSize>(c.result_rows), 1);
  checked_or_raise(ruling);

  const parallel::Workers workers = requested_workers();
  double* y = mxGetPr(plhs[0]);
  if (c.flag == 0)
    shared_restricted_product_for_target(simd::best(), y, c.A, c.x, c.gamma, c.M, c.N, c.K,
                                         workers);
  else
    shared_restricted_transposed_product_for_target(simd::best(), y, c.A, c.x, c.gamma, c.M, c.N,
                                                    c.K, workers);
}
