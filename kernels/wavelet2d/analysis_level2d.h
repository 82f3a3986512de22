// One level of the forward 2-D transform over whole columns: the analysis
// level applied to every column of a block of a column-major matrix, then to
// every row, in place.
//
// Every column and then every row ends exactly as gathering it into a
// buffer, running wavelet_one_level on it and scattering the result back
// would leave it, bit for bit. The column pass writes each column where the
// row pass (analysis_rows.h) wants it, so that neither pass moves columns
// around.
#pragma once

#include <cstdint>

#include "kernels/parallel/crew.h"
#include "kernels/simd/simd_dispatch.h"

namespace waveletops {

// The columns, then the rows, of the m × n block whose element (r, c) lies at
// y[r + c·stride], m and n even and at least 2. Afterwards its top-left
// quarter holds the approximation (lowpass both ways), the top-right lowpass
// down the columns and highpass along the rows, the bottom-left the other
// way round, the bottom-right highpass both ways.
//
// With source non-null (the first level) the block's columns are read from
// source, same layout, and y's block is only written. With source null the
// level reads y's block itself; it then needs capacity ≥ 2·max(m, n), as the
// finer levels of an image with two scratch lines of its longest side have.
// Two work buffers of capacity ≥ max(m, n) doubles each. The vectorised loops
// are built for the given target (the fallback when this processor lacks it).
//
// With a crew of several threads (its extra memory for this capacity), the
// columns and the strips of rows are shared among them; every column and row
// still ends bit for bit as above.
void wavelet_level2D_for_target(simd::Target target, double* y, const double* source,
                                std::int64_t stride, int m, int n, const double* h0,
                                const double* h1, int L, int flag, double* work1, double* work2,
                                std::int64_t capacity, const parallel::Crew& crew = {});

}  // namespace waveletops
