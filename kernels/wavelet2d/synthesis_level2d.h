// One level of the inverse 2-D transform over whole columns: the synthesis
// level applied to every column of a block of a column-major matrix, then to
// every row.
//
// Every column and then every row ends exactly as gathering it into a
// buffer, running inv_wavelet_one_level on it and scattering the result back
// would leave it, bit for bit. The column pass writes each column where the
// row pass (synthesis_rows.h) wants it, so that neither pass moves columns
// around.
#pragma once

#include <cstdint>

#include "kernels/parallel/crew.h"
#include "kernels/simd/simd_dispatch.h"

namespace waveletops {

// The columns, then the rows, of the m × n block of y whose element (r, c)
// lies at y[r + c·stride], m and n even and at least 2. Each column holds m/2
// approximation coefficients over m/2 details, each row n/2 of each; the
// block ends as the level's rebuilt samples.
//
// The coefficients come from w (same layout), which is never written, except
// for the top-left quarter when approximation_in_y: that quarter is then the
// approximation a coarser level rebuilt in y. Two work buffers of
// capacity ≥ max(m, n) doubles each. The vectorised loops are built for the
// given target (the fallback when this processor lacks it).
//
// With a crew of several threads (its extra memory for this capacity), the
// columns and the strips of rows are shared among them; every column and row
// still ends bit for bit as above.
void inv_wavelet_level2D_for_target(simd::Target target, double* y, const double* w,
                                    std::int64_t stride, int m, int n, bool approximation_in_y,
                                    const double* h0, const double* h1, int L, int flag,
                                    double* work1, double* work2, std::int64_t capacity,
                                    const parallel::Crew& crew = {});

}  // namespace waveletops
