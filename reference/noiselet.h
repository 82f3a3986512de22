// The literal noiselet transform: one sweep of the column per stage, the form
// the fast kernel (kernels/noiselet/noiselet.h) matches bit for bit.
#pragma once

// Transforms c consecutive columns of n doubles (n a power of two, n ≥ 2)
// from in into out. Nothing happens when c is 0. out and in must not overlap.
void noiselet_columns(double* out, const double* in, int n, int c);
