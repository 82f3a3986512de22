// The adjoint of the modified inverse: part of the kernel module dyx_level.
#pragma once

namespace waveletops {

// The transpose of inv_wavelet_one_level under flag 1: output = Sᵀ·input for
// the n×n synthesis matrix S, laid out like coefficients (h0 correlations in
// the first n/2 entries, h1 in the rest). Exact for every even n ≥ 2 and
// every L ≥ 0. output and input must not overlap.
void adjmod_inverse_wavelet_one_level(double* output, const double* input, int n,
                                      const double* h0, const double* h1, int L);

// Whether (n, L) lies in the domain where the routine writes its rows in
// closed form: n even, L ≡ 2 mod 4, L ≤ n once n > 8, except n = 2 with
// L = 2 and n = 6 with L = 6. Elsewhere it scatters every synthesis term.
bool adjmod_inverse_in_supported_domain(int n, int L);

// The rows of adjmod_inverse_wavelet_one_level for n > 8 inside that domain,
// lowpass rows into lowpass[0 … n/2 − 1] and highpass rows into highpass[…],
// except rows b … n/2 − b − 1 of both halves (b = (L/2 + 1)/2), plain
// correlations Σ_k f[k]·input[2i + 1 − L/2 + k] (k ascending, from 0.0) left
// to the caller. Returns false, writing nothing, for any other n and L.
bool adjmod_inverse_wavelet_one_level_edges(double* lowpass, double* highpass, const double* input,
                                            int n, const double* h0, const double* h1, int L);

}  // namespace waveletops
