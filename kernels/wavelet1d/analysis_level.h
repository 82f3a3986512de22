// One level of the two-channel analysis over raw double buffers: part of the
// kernel modules dyx_level and dyx_level_mod, which share every kernel and
// differ only in the form of checkPowerTwo their gateways call.
#pragma once

#include <cstdint>

#include "../simd/simd_dispatch.h"

// One analysis level: from n samples, n/2 lowpass coefficients (h0) followed
// by n/2 highpass coefficients (h1). output and input must not overlap. The
// vectorised loop is built for the given target (the fallback when this
// processor lacks it); the results are bit for bit those of the literal loop
// wavelet_one_level (reference/analysis_level.h).
void wavelet_one_level_for_target(simd::Target target, double* output, const double* input, int n,
                                  const double* h0, const double* h1, int L, int flag);

// The fast form with the n/2 approximation and the n/2 detail coefficients
// written to two separate arrays, neither overlapping the input or the
// other: for callers that keep the two bands apart.
void wavelet_one_level_split_for_target(simd::Target target, double* approximation,
                                        double* detail, const double* input, int n,
                                        const double* h0, const double* h1, int L, int flag);

// Outputs begin … end − 1 of the split form alone (0 ≤ begin ≤ end ≤ n/2):
// approximation[i] and detail[i] for those i, each computed exactly as the
// split form computes it, for callers that share a level's outputs among
// threads.
void wavelet_one_level_range_for_target(simd::Target target, double* approximation,
                                        double* detail, const double* input, int n,
                                        const double* h0, const double* h1, int L, int flag,
                                        std::int64_t begin, std::int64_t end);
