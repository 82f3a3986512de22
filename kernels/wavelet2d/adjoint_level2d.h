// One level of the adjoint 2-D transform over whole columns: the adjoint
// level of adyx_level applied to every row of a block of a column-major
// matrix, then to every column, in place.
//
// Every row and then every column ends exactly as gathering it into a
// buffer, running adyx_level::adj_wavelet_one_level on it and scattering the
// result back would leave it, bit for bit, but the rows are transformed a
// strip at a time over whole columns instead of being gathered one by one.
// The routine needs two work buffers of capacity doubles each,
// capacity ≥ max(m, n) (the 2-D driver passes its two scratch buffers of
// max(M, N) doubles); a larger capacity lets it take more rows at once.
#pragma once

#include <cstdint>

#include "kernels/parallel/crew.h"
#include "kernels/simd/simd_dispatch.h"

namespace waveletops {

// The rows, then the columns, of the m × n block whose element (r, c) lies at
// y[r + c·stride]. Each row and each column holds n/2 (m/2) approximation
// coefficients followed by as many detail coefficients and ends as the
// samples of the adjoint level.
//
// The elements of the block with r ≥ m_ready or c ≥ n_ready are read from
// source (same layout) instead of y: the level sees what a driver that had
// copied source into y first would see there. source may be null when
// m_ready ≥ m and n_ready ≥ n. Elements outside the block are neither read
// nor written. Any m, n ≥ 0; even lengths of at least 2 take the strip form,
// other row lengths are gathered row by row.
//
// The vectorised loops are built for the given target (the fallback when
// this processor lacks it). With a crew of several threads (its extra memory
// for this capacity), the strips of rows and the columns are shared among
// them; every row and column still ends bit for bit as above.
void adj_wavelet_level2D_for_target(simd::Target target, double* y, const double* source,
                                    std::int64_t stride, int m, int n, int m_ready, int n_ready,
                                    const double* h0, const double* h1, int L, int flag,
                                    double* work1, double* work2, std::int64_t capacity,
                                    const parallel::Crew& crew = {});

}  // namespace waveletops
