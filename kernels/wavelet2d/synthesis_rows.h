// The synthesis row pass of the 2-D transforms: one synthesis level applied
// to every row of a block of a column-major matrix, in place, by the scheme of
// the analysis row pass (analysis_rows.h): whole columns of a strip of rows at
// a time, the input columns in an order of the pass's own, two work buffers
// of capacity ≥ n doubles.
#pragma once

#include <cstdint>

#include "kernels/parallel/crew.h"
#include "kernels/simd/simd_dispatch.h"

namespace waveletops {

// Where inv_wavelet_rows_for_target wants element c of each row
// (approximation coefficients first, then details), for L taps.
std::int64_t inv_wavelet_rows_input_column(std::int64_t c, std::int64_t n, int L);

// inv_wavelet_one_level on every row of the block, the input laid out by
// inv_wavelet_rows_input_column: afterwards row r holds its n rebuilt samples
// in columns 0 … n−1. n even and at least 2, m ≥ 0. The vectorised loops are
// built for the given target (the fallback when this processor lacks it).
void inv_wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride, int m,
                                 int n, const double* h0, const double* h1, int L, int flag,
                                 double* work1, double* work2, std::int64_t capacity);
// The same with the strips shared among the crew's threads.
void inv_wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride, int m,
                                 int n, const double* h0, const double* h1, int L, int flag,
                                 double* work1, double* work2, std::int64_t capacity,
                                 const parallel::Crew& crew);

}  // namespace waveletops
