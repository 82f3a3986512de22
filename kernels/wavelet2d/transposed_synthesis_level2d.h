// One level of aidyx2 over whole columns: the transposed synthesis level
// (transposed_synthesis_level.h) applied to every column of a block of a
// column-major matrix, then to every row, in place.
//
// Every column and then every row ends exactly as gathering it into a
// buffer, running adj_inv_wavelet_one_level_split_for_target on it and
// scattering the result back would leave it, bit for bit. The column pass
// writes each column where the row pass (transposed_synthesis_rows.h) wants
// it, so that the row pass writes every interior coefficient straight over
// a column it has finished reading.
#pragma once

#include <cstdint>

#include "kernels/parallel/crew.h"
#include "kernels/simd/simd_dispatch.h"
#include "kernels/wavelet1d/transposed_synthesis_level.h"

namespace waveletops {

// Doubles each of the level's two work buffers needs on an m × n block.
std::int64_t adj_inv_wavelet_level2D_capacity(int m, int n, int L, int flag);

// The columns, then the rows, of the m × n block whose element (r, c) lies
// at y[r + c·stride], m and n even and at least 2, laid out afterwards as
// an analysis level's (analysis_level2d.h). With source non-null (the first
// level) the block's columns are read from source, same layout, and y's
// block is only written; with source null the level reads y's block
// itself. Two work buffers of capacity ≥ adj_inv_wavelet_level2D_capacity
// doubles each; with a crew of several threads (its extra memory for this
// capacity) the columns and the strips of rows are shared among them.
void adj_inv_wavelet_level2D_for_target(simd::Target target, double* y, const double* source,
                                        std::int64_t stride, int m, int n,
                                        const TransposedSynthesisFilters& filters, double* work1,
                                        double* work2, std::int64_t capacity,
                                        const parallel::Crew& crew = {});

}  // namespace waveletops
