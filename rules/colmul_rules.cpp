#include "colmul_rules.h"

#include <cstdint>

#include "kernels/restricted_product/restricted_product.h"

namespace waveletops {

namespace {

// Entries are converted by the same routines for the check and for the
// products, so a checked entry can never address anything else when it is used.
bool entries_address_columns(const double* gamma, int K, int flag, std::int64_t M, std::int64_t N) {
  for (int i = 0; i < K; ++i) {
    const std::int64_t at = flag == 0 ? restricted_plain_column(gamma[i], N)
                                      : restricted_transposed_offset(gamma[i], M, N);
    if (at < 0) return false;
  }
  return true;
}

}  // namespace

Ruling<ColmulCall> colmul_rules(const CallDescription& c) {
  Ruling<ColmulCall> r;
  auto refuse = [&](std::string_view message) { return r.fail(rule_failure("colmul", {message})); };
  if (c.nrhs != kColmulShape.inputs) return refuse("Exactly four inputs required");
  if (c.nlhs > kColmulShape.outputs) return refuse("Too many output arguments");

  const ArgumentDescription& A = c.inputs[0];
  const ArgumentDescription& x = c.inputs[1];
  const ArgumentDescription& gamma = c.inputs[2];
  if (x.columns != 1) return refuse("Input x must be a column vector");
  if (x.is_complex) return refuse("Input x must be real");

  const int flag = scalar_to_int(c.inputs[3]);  // kNotAnInteger for an unreadable flag

  // Taller than wide, with at least one column when it has rows; 0×1, the
  // usual empty column, is an empty list like 0×0. An array of more than two
  // dimensions is no list (its column count multiplies its later dimensions).
  // An x of more is refused above, as it has more than one column.
  const bool empty_column = gamma.rows == 0 && gamma.columns == 1;
  if ((gamma.columns > gamma.rows && !empty_column) || (gamma.rows > 0 && gamma.columns == 0) ||
      !is_two_dimensional(gamma))
    return refuse("Gamma must be a column vector");
  if (flag != 0 && flag != 1) return refuse("Flag must be 0 or 1");

  // Data the products read must be real doubles, and every dimension a 32-bit
  // length. A's imaginary part is ignored; gamma's would be dropped.
  if (!is_full_double(A)) return refuse("Input A must be a full double array");
  if (!is_full_double(x)) return refuse("Input x must be a full double array");
  if (!is_full_double(gamma)) return refuse("Input gamma must be a full double array");
  if (gamma.is_complex) return refuse("Input gamma must be real");
  if (!dims_fit_int(A)) return refuse("Input A must have fewer than 2^31 rows and columns");
  if (!dims_fit_int(x)) return refuse("Input x must have fewer than 2^31 rows and columns");
  if (!dims_fit_int(gamma)) return refuse("Input gamma must have fewer than 2^31 rows and columns");

  ColmulCall& call = r.call;
  call.M = static_cast<int>(A.rows);
  // An A of more than two dimensions is the matrix of its columns, as
  // A(:, gamma) indexes it.
  call.N = static_cast<int>(A.columns);
  call.K = static_cast<int>(gamma.rows);
  call.flag = flag;
  call.result_rows = flag == 0 ? call.M : call.K;
  const int x_rows = static_cast<int>(x.rows);

  // The result exists before the dimensions are compared; on an error the
  // host reclaims it.
  r.result_before_failure = true;
  if (flag == 0 && call.N != x_rows) return refuse("Dimensions of A and x do not match");
  if (flag == 1 && call.M != x_rows) return refuse("Dimensions of A' and y do not match");

  call.gamma = call.K > 0 ? gamma.data : nullptr;
  if (!entries_address_columns(call.gamma, call.K, flag, call.M, call.N))
    return refuse("Gamma entries must be column numbers of A");
  r.result_before_failure = false;

  call.A = A.data;
  call.x = x.data;
  return r;
}

}  // namespace waveletops
