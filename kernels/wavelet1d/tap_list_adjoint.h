// Kernel module adyx_level_mod, the older adjoint module, in its two
// revisions. Both compute the transpose of one analysis level with the
// argument list and result of adyx_level::adj_wavelet_one_level; their
// gateways use the one-argument checkPowerTwo.
#pragma once

#include "../simd/simd_dispatch.h"
#include "../work_memory.h"
#include "adjoint_level.h"

namespace adyx_level_mod {

// The tap-list revision. Every output sample is one dot product with the
// coefficients: samples away from both ends take every second tap of each
// filter; samples near an end take, per coefficient pair, the sum of the taps
// that filter_taps lists for the symmetric extensions (flags 1 and 2). The
// periodic extension (flag 0) goes through the spread and fold-back. y and c
// must be separate buffers. The tap list comes from memory. The vectorised
// loops are built for the given target (the fallback when this processor
// lacks it); the results are bit for bit those of the literal loops
// adj_wavelet_one_level (reference/tap_list_adjoint.h).
void adj_wavelet_one_level_for_target(simd::Target target, double* y, const double* c, int n,
                                      const double* h0, const double* h1, int L, int flag,
                                      const WorkMemory& memory);

// The fast form with the approximation coefficients a and the detail
// coefficients d (n/2 each) in separate buffers; y must overlap neither.
void adj_wavelet_one_level_split_for_target(simd::Target target, double* y, const double* a,
                                            const double* d, int n, const double* h0,
                                            const double* h1, int L, int flag,
                                            const WorkMemory& memory);

// The fast form in place, as adyx_level::adj_wavelet_one_level_in_place_for_target
// describes.
bool adj_wavelet_one_level_in_place_for_target(simd::Target target, double* buffer,
                                               const double* detail, int n, const double* h0,
                                               const double* h1, int L, int flag,
                                               const WorkMemory& memory);

// The split form in parts, as adyx_level's parts describe; the edge outputs
// take their tap lists from memory.
level_parts::Interior adj_wavelet_one_level_interior(int n, int L, int flag);
void adj_wavelet_one_level_edges(double* y, const double* a, const double* d, int n,
                                 const double* h0, const double* h1, int L, int flag,
                                 const WorkMemory& memory);
void adj_wavelet_one_level_pairs_for_target(simd::Target target, double* y, const double* a,
                                            const double* d, int n, const double* h0,
                                            const double* h1, int L, int flag,
                                            std::int64_t begin, std::int64_t end);

}  // namespace adyx_level_mod
