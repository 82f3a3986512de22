// The row passes of the 2-D transforms: one 1-D level applied to every row of
// a block of a column-major matrix, in place.
//
// Each routine gives every row exactly what gathering the row into a buffer,
// running the 1-D level on it and scattering the result back would give, bit
// for bit, but works on whole columns of a strip of rows at a time instead of
// gathering strided rows. It needs two work buffers of capacity doubles each,
// capacity ≥ n (the 2-D drivers pass their two scratch buffers of
// max(M, N) doubles); a larger capacity lets it take more rows at once.
#pragma once

#include <cstdint>

#include "simd_dispatch.h"

// wavelet_one_level on every row of the m × n block whose element (r, c) lies
// at block[r + c·stride]: afterwards each row holds its n/2 lowpass outputs
// followed by its n/2 highpass outputs. n even and at least 2, m ≥ 0.
void wavelet_rows(double* block, std::int64_t stride, int m, int n, const double* h0,
                  const double* h1, int L, int flag, double* work1, double* work2,
                  std::int64_t capacity);

// inv_wavelet_one_level on every row of the block: each row holds n/2
// approximation coefficients followed by n/2 detail coefficients and ends as
// the n rebuilt samples. n even and at least 2, m ≥ 0.
void inv_wavelet_rows(double* block, std::int64_t stride, int m, int n, const double* h0,
                      const double* h1, int L, int flag, double* work1, double* work2,
                      std::int64_t capacity);

// The same with the vectorised loops built for the given target (the fallback
// when this processor lacks it), for tests and benchmarks.
void wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride, int m, int n,
                             const double* h0, const double* h1, int L, int flag, double* work1,
                             double* work2, std::int64_t capacity);
void inv_wavelet_rows_for_target(simd::Target target, double* block, std::int64_t stride, int m,
                                 int n, const double* h0, const double* h1, int L, int flag,
                                 double* work1, double* work2, std::int64_t capacity);
