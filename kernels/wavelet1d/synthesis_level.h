// One level of the two-channel synthesis over raw double buffers: part of the
// kernel modules dyx_level and dyx_level_mod.
#pragma once

#include <cstdint>

#include "../simd/simd_dispatch.h"
#include "level_parts.h"

// One synthesis level: from n/2 approximation coefficients (filtered with h0)
// followed by n/2 detail coefficients (filtered with h1), n samples, with the
// coefficient fold of the flag; fold_selector 1 picks the swapped whole-point
// fold under flag 1 (any other selector, and flags 0 and 2, act as the first
// form). output and input must not overlap. The vectorised loop is built for
// the given target (the fallback when this processor lacks it); the results
// are bit for bit those of the literal loops inv_wavelet_one_level and
// inv_wavelet_one_level_gen (reference/synthesis_level.h).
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

// The split form in parts (level_parts.h): the interior pairs of a level of n
// outputs and L taps, every edge output, and interior pairs begin … end − 1
// (0 ≤ begin ≤ end ≤ pairs), each into the level's output array.
level_parts::Interior inv_wavelet_one_level_interior(int n, int L);
void inv_wavelet_one_level_edges(double* output, const double* approximation,
                                 const double* detail, int n, const double* h0, const double* h1,
                                 int L, int flag);
void inv_wavelet_one_level_pairs_for_target(simd::Target target, double* output,
                                            const double* approximation, const double* detail,
                                            int n, const double* h0, const double* h1, int L,
                                            std::int64_t begin, std::int64_t end);
