// The adjoint of the modified inverse: part of the kernel module dyx_level.
#pragma once

namespace waveletops {

// The transpose of inv_wavelet_one_level under flag 1: output = Sᵀ·input for
// the n×n synthesis matrix S, laid out like coefficients (h0 correlations in
// the first n/2 entries, h1 in the rest). Exact for every even n ≥ 2 and
// every L ≥ 0. output and input must not overlap.
void adjmod_inverse_wavelet_one_level(double* output, const double* input, int n,
                                      const double* h0, const double* h1, int L);

}  // namespace waveletops
