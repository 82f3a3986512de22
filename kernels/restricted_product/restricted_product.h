// Products of a matrix restricted to a list of its columns with a vector:
//   plain        y = A(:, gamma) · x(gamma)   (M entries)
//   transposed   y = A(:, gamma)ᵀ · x         (K entries)
// for a column-major M×N matrix A and a list gamma of K one-based column
// numbers, which need not be whole numbers. The submatrix is never formed.
#pragma once

#include <cstdint>

#include "../simd/simd_dispatch.h"

// The plain product's column for entry g: zero-based trunc(g − 1), or −1 when
// that is no column of a matrix with N columns (NaN and infinities included).
std::int64_t restricted_plain_column(double g, std::int64_t N);

// The transposed product's start for entry g: the offset trunc((g − 1)·M),
// the product formed in double, or −1 when the M elements from there do not
// all lie among the M·N elements of A. A matrix without rows holds its M = 0
// elements at offset 0 for any entry; there g must still name a column, as
// in the plain product, or the answer is −1.
std::int64_t restricted_transposed_offset(double g, std::int64_t M, std::int64_t N);

// The fast products with their loops built for the given target (the
// fallback when this processor lacks it), bit for bit the literal loops of
// reference/restricted_product.h.
void restricted_product_for_target(simd::Target target, double* y, const double* A,
                                   const double* x, const double* gamma, int M, int N, int K);
void restricted_transposed_product_for_target(simd::Target target, double* y, const double* A,
                                              const double* x, const double* gamma, int M, int N,
                                              int K);

// Rows begin … end − 1 of restricted_product_for_target's y alone (0 ≤ begin
// ≤ end ≤ M), each summed exactly as there: for callers that share the rows
// among threads.
void restricted_product_rows_for_target(simd::Target target, double* y, const double* A,
                                        const double* x, const double* gamma, int M, int N, int K,
                                        int begin, int end);
