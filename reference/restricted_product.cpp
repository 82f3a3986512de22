// The literal restricted products (reference/restricted_product.h).
#include "restricted_product.h"

#include <cstdint>

using std::int64_t;

void restricted_product(double* y, const double* A, const double* x, const double* gamma, int M,
                        int N, int K) {
  // Cleared up front because each listed column adds into y; K = 0 leaves zeros.
  for (int r = 0; r < M; ++r) y[r] = 0.0;
  for (int i = 0; i < K; ++i) {
    const int64_t z = restricted_plain_column(gamma[i], N);
    const double s = x[z];
    // The 64-bit z keeps the product from overflowing int; M = 4 and z = 3 give A + 12.
    const double* column = A + z * M;
    for (int r = 0; r < M; ++r) y[r] = s * column[r] + y[r];
  }
}

void restricted_transposed_product(double* y, const double* A, const double* x,
                                   const double* gamma, int M, int N, int K) {
  for (int i = 0; i < K; ++i) {
    y[i] = 0.0;
    // This offset already counts elements, so it is not multiplied by M as z is above.
    const double* column = A + restricted_transposed_offset(gamma[i], M, N);
    for (int r = 0; r < M; ++r) y[i] = column[r] * x[r] + y[i];
  }
}
