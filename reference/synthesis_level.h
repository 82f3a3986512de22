// The literal synthesis level, one fold per term: the forms the fast level
// (kernels/wavelet1d/synthesis_level.h) matches bit for bit.
#pragma once

// One synthesis level: from n/2 approximation coefficients (filtered with h0)
// followed by n/2 detail coefficients (filtered with h1), n samples, with the
// coefficient fold of the flag. output and input must not overlap.
void inv_wavelet_one_level(double* output, const double* input, int n, const double* h0,
                           const double* h1, int L, int flag);

// The same synthesis; fold_selector 1 picks the swapped whole-point fold under
// flag 1. Any other selector, and flags 0 and 2, act as inv_wavelet_one_level.
void inv_wavelet_one_level_gen(double* output, const double* input, int n, const double* h0,
                               const double* h1, int L, int flag, int fold_selector);
