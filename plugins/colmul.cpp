// colmul: a matrix restricted to a list of its columns, times a vector.
//   y = colmul(A, x, gamma, 0)   y = A(:, gamma) * x(gamma)   (M×1)
//   y = colmul(A, y, gamma, 1)   y = A(:, gamma)' * y         (K×1)
// The submatrix is never formed: each listed column is read in place.
#include <cstdint>

#include "../host/arg_checks.h"
#include "../host/mex_api.h"

namespace {

// Entries are converted the same way by the check and by the products, so a
// checked entry can never address anything else when it is used.

// Plain product: the zero-based column trunc(g − 1), or −1 when that is no
// column of an M×N matrix (NaN and infinities included).
std::int64_t plain_column(double g, std::int64_t N) {
  const double d = g - 1.0;
  if (!(d > -1.0 && d < static_cast<double>(N))) return -1;
  return static_cast<std::int64_t>(d);  // truncation toward zero
}

// Transposed product: the offset trunc((g − 1)·M) of the first of M elements,
// the product formed in double; −1 when those elements do not all lie inside
// the M·N elements of A.
std::int64_t transposed_offset(double g, std::int64_t M, std::int64_t N) {
  const double p = (g - 1.0) * static_cast<double>(M);
  // 2^62 bounds every valid offset (M, N < 2^31) and keeps the conversion defined.
  if (!(p > -1.0 && p < 0x1p62)) return -1;
  const auto off = static_cast<std::int64_t>(p);
  return off <= M * N - M ? off : -1;
}

bool entries_address_columns(const double* gamma, int K, int flag, std::int64_t M,
                             std::int64_t N) {
  for (int i = 0; i < K; ++i) {
    const std::int64_t at = flag == 0 ? plain_column(gamma[i], N) : transposed_offset(gamma[i], M, N);
    if (at < 0) return false;
  }
  return true;
}

}  // namespace

// y = A(:, gamma) · x(gamma): each y[r] sums s·A(r, column) over the listed
// columns in list order, starting from 0; a column listed twice adds twice.
void restricted_product(double* y, const double* A, const double* x, const double* gamma, int M,
                        int N, int K) {
  for (int r = 0; r < M; ++r) y[r] = 0.0;
  for (int i = 0; i < K; ++i) {
    const std::int64_t z = plain_column(gamma[i], N);
    const double s = x[z];
    const double* column = A + z * M;
    for (int r = 0; r < M; ++r) y[r] = s * column[r] + y[r];
  }
}

// y = A(:, gamma)ᵀ · x: y[i] is the dot product of the M elements from offset
// trunc((gamma[i] − 1)·M) with x, summed from the top, starting from 0.
void restricted_transposed_product(double* y, const double* A, const double* x,
                                   const double* gamma, int M, int N, int K) {
  for (int i = 0; i < K; ++i) {
    y[i] = 0.0;
    const double* column = A + transposed_offset(gamma[i], M, N);
    for (int r = 0; r < M; ++r) y[i] = column[r] * x[r] + y[i];
  }
}

MEX_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != 4) raise_error("Exactly four inputs required");
  if (nlhs > 1) raise_error("Too many output arguments");

  const mxArray* A = prhs[0];
  const mxArray* x = prhs[1];
  const mxArray* gamma = prhs[2];
  if (mxGetN(x) != 1) raise_error("Input x must be a column vector");
  if (mxIsComplex(x)) raise_error("Input x must be real");

  const mwSize gamma_rows = mxGetM(gamma);
  const mwSize gamma_cols = mxGetN(gamma);
  const int flag = scalar_to_int(prhs[3]);  // kNotAnInteger for an unreadable flag

  // Taller than wide, with at least one column when it has rows; 0×1, the
  // usual empty column, is an empty list like 0×0.
  const bool empty_column = gamma_rows == 0 && gamma_cols == 1;
  if ((gamma_cols > gamma_rows && !empty_column) || (gamma_rows > 0 && gamma_cols == 0))
    raise_error("Gamma must be a column vector");
  if (flag != 0 && flag != 1) raise_error("Flag must be 0 or 1");

  // Data the products read must be doubles, and every dimension a 32-bit length.
  if (!is_full_double(A)) raise_error("Input A must be a full double array");
  if (!is_full_double(x)) raise_error("Input x must be a full double array");
  if (!is_full_double(gamma)) raise_error("Input gamma must be a full double array");
  if (!dims_fit_int(A)) raise_error("Input A must have fewer than 2^31 rows and columns");
  if (!dims_fit_int(x)) raise_error("Input x must have fewer than 2^31 rows and columns");
  if (!dims_fit_int(gamma)) raise_error("Input gamma must have fewer than 2^31 rows and columns");

  const int M = static_cast<int>(mxGetM(A));
  const int N = static_cast<int>(mxGetN(A));
  const int K = static_cast<int>(gamma_rows);
  const int x_rows = static_cast<int>(mxGetM(x));

  // The result exists before the dimensions are compared; on an error the
  // host reclaims it.
  if (flag == 0) {
    plhs[0] = mxCreateDoubleMatrix(static_cast<mwSize>(M), 1, mxREAL);
    if (N != x_rows) raise_error("Dimensions of A and x do not match");
  } else {
    plhs[0] = mxCreateDoubleMatrix(static_cast<mwSize>(K), 1, mxREAL);
    if (M != x_rows) raise_error("Dimensions of A' and y do not match");
  }

  const double* g = K > 0 ? mxGetPr(gamma) : nullptr;
  if (!entries_address_columns(g, K, flag, M, N))
    raise_error("Gamma entries must be column numbers of A");

  if (flag == 0)
    restricted_product(mxGetPr(plhs[0]), mxGetPr(A), mxGetPr(x), g, M, N, K);
  else
    restricted_transposed_product(mxGetPr(plhs[0]), mxGetPr(A), mxGetPr(x), g, M, N, K);
}
