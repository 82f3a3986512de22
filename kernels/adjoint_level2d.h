// The row pass of the adjoint 2-D transform: the adjoint level of adyx_level
// applied to every row of a block of a column-major matrix, in place.
//
// Every row ends exactly as gathering it into a buffer, running
// adyx_level::adj_wavelet_one_level on it and scattering the result back
// would leave it, bit for bit, but the pass works on whole columns of a strip
// of rows at a time instead of gathering strided rows. It needs two work
// buffers of capacity doubles each, capacity ≥ n (the 2-D driver passes its
// two scratch buffers of max(M, N) doubles); a larger capacity lets it take
// more rows at once.
#pragma once

#include <cstdint>

#include "simd_dispatch.h"

// Each row of the m × n block whose element (r, c) lies at
// block[r + c·stride] holds n/2 approximation coefficients followed by n/2
// detail coefficients and ends as the n samples of the adjoint level. Any
// n ≥ 0 and m ≥ 0; even n of at least 2 take the strip form, other lengths
// are gathered row by row.
void adj_wavelet_rows(double* block, std::int64_t stride, int m, int n, const double* h0,
                      const double* h1, int L, int flag, double* work1, double* work2,
                      std::int64_t capacity);

// The same with the vectorised loops built for the given target (the fallback
// when this processor lacks it), for tests and benchmarks.
void adj_wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride, int m,
                                 int n, const double* h0, const double* h1, int L, int flag,
                                 double* work1, double* work2, std::int64_t capacity);
