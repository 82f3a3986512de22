// The literal spread adjoint: the form the fast level
// (kernels/wavelet1d/adjoint_level.h) matches bit for bit.
#pragma once

#include "kernels/work_memory.h"

namespace adyx_level {

// y = Fᵀc, where F is the n×n matrix of wavelet_one_level for the same n,
// filters, L and flag: c holds n/2 approximation coefficients (weighted by
// h0) followed by n/2 detail coefficients (weighted by h1); y receives n
// samples, every entry written. For an odd n the last coefficient, which the
// analysis never writes, is not read. y and c must not overlap. The two
// stages run over a scratch of n + L − 1 doubles from memory.
void adj_wavelet_one_level(double* y, const double* c, int n, const double* h0, const double* h1,
                           int L, int flag, const WorkMemory& memory);

}  // namespace adyx_level
