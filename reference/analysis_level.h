// The literal analysis level, one extension lookup per term: the form the
// fast level (kernels/wavelet1d/analysis_level.h) matches bit for bit.
#pragma once

// One analysis level: from n samples, n/2 lowpass coefficients (h0) followed
// by n/2 highpass coefficients (h1). output and input must not overlap.
void wavelet_one_level(double* output, const double* input, int n, const double* h0,
                       const double* h1, int L, int flag);
