// The analysis row pass of the 2-D transforms: one analysis level applied to
// every row of a block of a column-major matrix, in place. The synthesis row
// pass (synthesis_rows.h) follows the same scheme.
//
// Each routine gives every row exactly what gathering the row into a buffer,
// running the 1-D level on it and scattering the result back would give, bit
// for bit, but works on whole columns of a strip of rows at a time instead of
// gathering strided rows: one scalar tap times one column is a vector
// operation over the strip's rows.
//
// To work in place without moving columns around, a row pass takes its input
// with the columns in an order of its own: element c of every row lies in
// column ..._input_column(c) of the block. In that order each output can be
// written straight over an input column no later output reads, and the
// outputs come out in their natural order. The 2-D drivers lay the columns
// out that way as their column pass writes them.
//
// Work memory: two buffers of capacity doubles each, capacity ≥ n (the 2-D
// drivers pass their two scratch buffers of max(M, N) doubles); the outputs
// whose filter window leaves the row wait there while the others are
// computed, so a larger capacity lets a strip take more rows.
#pragma once

#include <cstdint>

#include "kernels/parallel/crew.h"
#include "kernels/simd/simd_dispatch.h"

namespace waveletops {

// Where wavelet_rows_for_target wants element c (0 … n−1) of each row, for L
// taps.
std::int64_t wavelet_rows_input_column(std::int64_t c, std::int64_t n, int L);

// wavelet_one_level on every row of the m × n block whose column k starts at
// block + k·stride, the input laid out by wavelet_rows_input_column:
// afterwards row r holds its n/2 lowpass outputs followed by its n/2 highpass
// outputs in columns 0 … n−1. n even and at least 2, m ≥ 0. The vectorised
// loops are built for the given target (the fallback when this processor
// lacks it).
void wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride, int m, int n,
                             const double* h0, const double* h1, int L, int flag, double* work1,
                             double* work2, std::int64_t capacity);
// The same with the strips shared among the crew's threads.
void wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride, int m, int n,
                             const double* h0, const double* h1, int L, int flag, double* work1,
                             double* work2, std::int64_t capacity,
                             const parallel::Crew& crew);

}  // namespace waveletops
