// The straightforward multi-level drivers of the six wavelet plug-ins, over
// the literal levels, exactly as the levels are defined: the forms the fast
// drivers of drivers/drivers.h (name_for_target) match bit for bit, with the
// same arguments but the target and the workers.
#pragma once

#include "drivers/drivers.h"
#include "kernels/work_memory.h"

// y = dyx's transform of the n samples x over J levels, finest first.
void wavelet_multi_level(double* y, const double* x, int n, const double* h0, const double* h1,
                         int L, int J, int flag, const WorkMemory& memory);

// y = the n samples rebuilt from the coefficients x in dyx's layout.
void inv_wavelet_multi_level(double* y, const double* x, int n, const double* h0, const double* h1,
                             int L, int J, int flag, const WorkMemory& memory);

// y = Fᵀw for the map F that wavelet_multi_level applies, by the revision's
// literal levels.
void adj_wavelet_multi_level(double* y, const double* w, int n, const double* h0, const double* h1,
                             int L, int J, int flag, AdjointRevision revision,
                             const WorkMemory& memory);

// y = dyx2's transform of the M × N image x. Two scratch buffers of
// max(M, N) doubles.
void wavelet_multi_level2D(double* y, const double* x, int M, int N, const double* h0,
                           const double* h1, int L, int J, int flag, const WorkMemory& memory);

// y = the image rebuilt from w in dyx2's layout.
void inv_wavelet_multi_level2D(double* y, const double* w, int M, int N, const double* h0,
                               const double* h1, int L, int J, int flag, const WorkMemory& memory);

// y = Fᵀw for the map F that wavelet_multi_level2D applies.
void adj_wavelet_multi_level2D(double* y, const double* w, int M, int N, const double* h0,
                               const double* h1, int L, int J, int flag, const WorkMemory& memory);
