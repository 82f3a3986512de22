// Kernel module dyx_level: one level of the two-channel analysis and its
// synthesis, over raw double buffers. The older revision dyx_level_mod has the
// same kernels; the two differ only in the form of checkPowerTwo their
// gateways call (both forms are declared in check_power_two.h).
#pragma once

#include "check_power_two.h"
#include "simd_dispatch.h"

// One analysis level: from n samples, n/2 lowpass coefficients (h0) followed
// by n/2 highpass coefficients (h1). output and input must not overlap.
void wavelet_one_level(double* output, const double* input, int n, const double* h0,
                       const double* h1, int L, int flag);

// The same level by the literal loop, one extension lookup per term: the
// plain form that the fast one must match bit for bit.
void wavelet_one_level_reference(double* output, const double* input, int n, const double* h0,
                                 const double* h1, int L, int flag);

// wavelet_one_level with its vectorised loop built for the given target (the
// fallback when this processor lacks it), for tests and benchmarks.
void wavelet_one_level_for_target(simd::Target target, double* output, const double* input, int n,
                                  const double* h0, const double* h1, int L, int flag);

// wavelet_one_level_for_target with the n/2 approximation and the n/2 detail
// coefficients written to two separate arrays, neither overlapping the input
// or the other: for callers that keep the two bands apart.
void wavelet_one_level_split_for_target(simd::Target target, double* approximation,
                                        double* detail, const double* input, int n,
                                        const double* h0, const double* h1, int L, int flag);

// One synthesis level: from n/2 approximation coefficients (filtered with h0)
// followed by n/2 detail coefficients (filtered with h1), n samples, with the
// coefficient fold of the flag. output and input must not overlap.
void inv_wavelet_one_level(double* output, const double* input, int n, const double* h0,
                           const double* h1, int L, int flag);

// The same synthesis; fold_selector 1 picks the swapped whole-point fold under
// flag 1. Any other selector, and flags 0 and 2, act as inv_wavelet_one_level.
void inv_wavelet_one_level_gen(double* output, const double* input, int n, const double* h0,
                               const double* h1, int L, int flag, int fold_selector);

// The two synthesis routines by the literal loop, one fold per term: the plain
// forms that the fast ones must match bit for bit.
void inv_wavelet_one_level_reference(double* output, const double* input, int n, const double* h0,
                                     const double* h1, int L, int flag);
void inv_wavelet_one_level_gen_reference(double* output, const double* input, int n,
                                         const double* h0, const double* h1, int L, int flag,
                                         int fold_selector);

// The fast synthesis routines with their vectorised loop built for the given
// target (the fallback when this processor lacks it), for tests and
// benchmarks.
void inv_wavelet_one_level_for_target(simd::Target target, double* output, const double* input,
                                      int n, const double* h0, const double* h1, int L, int flag);
void inv_wavelet_one_level_gen_for_target(simd::Target target, double* output,
                                          const double* input, int n, const double* h0,
                                          const double* h1, int L, int flag, int fold_selector);

// inv_wavelet_one_level_for_target with the n/2 approximation and n/2 detail
// coefficients in two separate arrays, neither overlapping the output: for
// callers whose two halves lie apart.
void inv_wavelet_one_level_split_for_target(simd::Target target, double* output,
                                            const double* approximation, const double* detail,
                                            int n, const double* h0, const double* h1, int L,
                                            int flag);

// inv_wavelet_one_level_for_target in place: the n/2 approximation
// coefficients in buffer[n/2 … n−1], the n/2 details in detail (apart from
// buffer), the n outputs into buffer[0 … n−1]. Returns false, leaving buffer
// as it was, when the level cannot run in place (odd n, or filters so long
// that too many outputs must wait until every coefficient is read); the
// caller then sets the approximation aside and runs the split form.
bool inv_wavelet_one_level_in_place_for_target(simd::Target target, double* buffer,
                                               const double* detail, int n, const double* h0,
                                               const double* h1, int L, int flag);

// The transpose of inv_wavelet_one_level under flag 1: output = Sᵀ·input for
// the n×n synthesis matrix S, laid out like coefficients (h0 correlations in
// the first n/2 entries, h1 in the rest). Exact for every even n ≥ 2 and
// every L ≥ 0. output and input must not overlap.
void adjmod_inverse_wavelet_one_level(double* output, const double* input, int n,
                                      const double* h0, const double* h1, int L);
