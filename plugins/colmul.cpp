// colmul: a matrix restricted to a list of its columns, times a vector.
//   y = colmul(A, x, gamma, 0)   y = A(:, gamma) * x(gamma)   (M×1)
//   y = colmul(A, y, gamma, 1)   y = A(:, gamma)' * y         (K×1)
// The submatrix is never formed: each listed column is read in place.
#include <cstdint>

#include "../gateway/arg_checks.h"
#include "../gateway/fresh_memory.h"
#include "../host/mex_api.h"
#include "../drivers/drivers.h"
#include "../gateway/threads.h"
#include "../kernels/restricted_product/restricted_product.h"

namespace {

// Ends the call with message and the identifier error_ids.h gives it.
[[noreturn]] void fail(const char* message) { raise_error("colmul", message); }

// Entries are converted by the same routines for the check and for the
// products, so a checked entry can never address anything else when it is used.
bool entries_address_columns(const double* gamma, int K, int flag, std::int64_t M,
                             std::int64_t N) {
  for (int i = 0; i < K; ++i) {
    const std::int64_t at = flag == 0 ? restricted_plain_column(gamma[i], N)
                                      : restricted_transposed_offset(gamma[i], M, N);
    if (at < 0) return false;
  }
  return true;
}

}  // namespace

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != 4) fail("Exactly four inputs required");
  if (nlhs > 1) fail("Too many output arguments");

  const mxArray* A = prhs[0];
  const mxArray* x = prhs[1];
  const mxArray* gamma = prhs[2];
  if (mxGetN(x) != 1) fail("Input x must be a column vector");
  if (mxIsComplex(x)) fail("Input x must be real");

  const mwSize gamma_rows = mxGetM(gamma);
  const mwSize gamma_cols = mxGetN(gamma);
  const int flag = scalar_to_int(prhs[3]);  // kNotAnInteger for an unreadable flag

  // Taller than wide, with at least one column when it has rows; 0×1, the
  // usual empty column, is an empty list like 0×0. An array of more than two
  // dimensions is no list (its column count multiplies its later dimensions).
  // An x of more is refused above, as it has more than one column.
  const bool empty_column = gamma_rows == 0 && gamma_cols == 1;
  if ((gamma_cols > gamma_rows && !empty_column) || (gamma_rows > 0 && gamma_cols == 0) ||
      !is_two_dimensional(gamma))
    fail("Gamma must be a column vector");
  if (flag != 0 && flag != 1) fail("Flag must be 0 or 1");

  // Data the products read must be doubles, and every dimension a 32-bit length.
  if (!is_full_double(A)) fail("Input A must be a full double array");
  if (!is_full_double(x)) fail("Input x must be a full double array");
  if (!is_full_double(gamma)) fail("Input gamma must be a full double array");
  if (!dims_fit_int(A)) fail("Input A must have fewer than 2^31 rows and columns");
  if (!dims_fit_int(x)) fail("Input x must have fewer than 2^31 rows and columns");
  if (!dims_fit_int(gamma)) fail("Input gamma must have fewer than 2^31 rows and columns");

  const int M = static_cast<int>(mxGetM(A));
  // An A of more than two dimensions is the matrix of its columns, as
  // A(:, gamma) indexes it.
  const int N = static_cast<int>(mxGetN(A));
  const int K = static_cast<int>(gamma_rows);
  const int x_rows = static_cast<int>(mxGetM(x));

  // The result exists before the dimensions are compared; on an error the
  // host reclaims it. Both products write every entry (an empty list or a
  // matrix without rows gives zeros), so it is created without the zero fill.
  if (flag == 0) {
    plhs[0] = create_unfilled_result(static_cast<mwSize>(M), 1);
    if (N != x_rows) fail("Dimensions of A and x do not match");
  } else {
    plhs[0] = create_unfilled_result(static_cast<mwSize>(K), 1);
    if (M != x_rows) fail("Dimensions of A' and y do not match");
  }

  const double* g = K > 0 ? mxGetPr(gamma) : nullptr;
  if (!entries_address_columns(g, K, flag, M, N))
    fail("Gamma entries must be column numbers of A");

  CallInterrupt interrupt;
  const parallel::Workers workers = requested_workers(std::int64_t{M} * K, interrupt);
  if (flag == 0)
    shared_restricted_product_for_target(simd::best(), mxGetPr(plhs[0]), mxGetPr(A), mxGetPr(x), g,
                                         M, N, K, workers);
  else
    shared_restricted_transposed_product_for_target(simd::best(), mxGetPr(plhs[0]), mxGetPr(A),
                                                    mxGetPr(x), g, M, N, K, workers);
}
