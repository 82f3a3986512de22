// The literal restricted products of colmul: one pass over y per listed
// column (plain) and one dot product at a time (transposed), the forms the
// fast products (kernels/restricted_product/restricted_product.h) match bit
// for bit.
#pragma once

#include "kernels/restricted_product/restricted_product.h"

// y[r] = Σ_k x[z_k]·A[z_k·M + r], z_k the plain column of gamma[k], summed in
// the order of gamma starting from 0. Every entry must address a column
// (restricted_plain_column ≥ 0). y must not overlap A, x or gamma.
void restricted_product(double* y, const double* A, const double* x, const double* gamma, int M,
                        int N, int K);

// y[i] = Σ_r A[o_i + r]·x[r], o_i the transposed offset of gamma[i], summed
// from r = 0 up starting from 0. Every entry must address M elements of A
// (restricted_transposed_offset ≥ 0). y must not overlap A, x or gamma.
void restricted_transposed_product(double* y, const double* A, const double* x,
                                   const double* gamma, int M, int N, int K);
