// The row pass of aidyx2: the transposed synthesis level
// (transposed_synthesis_level.h) applied to every row of a block of a
// column-major matrix, in place, each row ending bit for bit as gathering
// it, running adj_inv_wavelet_one_level_split_for_target on it and
// scattering the result back would leave it.
//
// As the analysis row pass (analysis_rows.h) does, it takes its input with
// the columns in an order of its own (element c of every row in column
// adj_inv_wavelet_rows_input_column(c)), works a strip of rows at a time
// over whole columns (one scalar tap times one column is a vector operation
// over the strip's rows), and writes each interior coefficient straight over
// an input column no later coefficient reads; only the edge coefficients
// wait in work memory. The outputs come out in their natural order: the n/2
// approximation coefficients, then the n/2 details.
#pragma once

#include <cstdint>

#include "kernels/parallel/crew.h"
#include "kernels/simd/simd_dispatch.h"
#include "kernels/wavelet1d/transposed_synthesis_level.h"

namespace waveletops {

// Where adj_inv_wavelet_rows_for_target wants element c (0 … n−1) of each
// row, for L taps.
std::int64_t adj_inv_wavelet_rows_input_column(std::int64_t c, std::int64_t n, int L);

// Doubles each of the two work buffers of the row pass over rows of n needs
// (at least 4n).
std::int64_t adj_inv_wavelet_rows_capacity(int n, int L, int flag);

// The transposed synthesis level on every row of the m × n block whose
// column k starts at block + k·stride, the input laid out by
// adj_inv_wavelet_rows_input_column: afterwards row r holds its n/2
// approximation coefficients followed by its n/2 details in columns
// 0 … n−1. n even and at least 2, m ≥ 0. Two work buffers of capacity ≥
// adj_inv_wavelet_rows_capacity(n, L, flag) doubles each; with a crew of
// several threads (its extra memory for this capacity) the strips of rows
// are shared among them. The vectorised loops are built for the given
// target (the fallback when this processor lacks it).
void adj_inv_wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride,
                                     int m, int n, const TransposedSynthesisFilters& filters,
                                     double* work1, double* work2, std::int64_t capacity,
                                     const parallel::Crew& crew = {});

}  // namespace waveletops
