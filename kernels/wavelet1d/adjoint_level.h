// Kernel module adyx_level: one level of the transpose of the analysis
// (wavelet_one_level), by spreading the coefficients over an extended signal
// and folding it back. Its gateways use the two-argument checkPowerTwo.
//
// The older module adyx_level_mod exports a routine of the same name and
// arguments (tap_list_adjoint.h); each lives in its own namespace so that both
// revisions can be linked, tested and compared side by side.
#pragma once

#include <cstdint>

#include "../simd/simd_dispatch.h"
#include "level_parts.h"

namespace adyx_level {

// y = Fᵀc, where F is the n×n matrix of wavelet_one_level for the same n,
// filters, L and flag: c holds n/2 approximation coefficients (weighted by
// h0) followed by n/2 detail coefficients (weighted by h1); y receives n
// samples, every entry written. Exact for every filter length, odd ones
// included. For an odd n the last coefficient, which the analysis never
// writes, is not read. y and c must not overlap. The vectorised loop is built
// for the given target (the fallback when this processor lacks it); it needs
// no work memory. The results are bit for bit those of the literal two
// stages adj_wavelet_one_level (reference/adjoint_level.h).
void adj_wavelet_one_level_for_target(simd::Target target, double* y, const double* c, int n,
                                      const double* h0, const double* h1, int L, int flag);

// The fast form with the approximation coefficients a and the detail
// coefficients d (n/2 each) in separate buffers, so that a multi-level driver
// can read each level's details where they lie instead of copying them next
// to the approximation. y must overlap neither.
void adj_wavelet_one_level_split_for_target(simd::Target target, double* y, const double* a,
                                            const double* d, int n, const double* h0,
                                            const double* h1, int L, int flag);

// The fast form in place: the n/2 approximation coefficients in
// buffer[n/2 … n−1], the n/2 details in detail (apart from buffer), the n
// outputs into buffer[0 … n−1]. Returns false, leaving buffer as it was, when
// the level cannot run in place (odd n or n < 2, or filters so long that too
// many outputs must wait until every coefficient is read); the caller then
// sets the approximation aside and runs the split form.
bool adj_wavelet_one_level_in_place_for_target(simd::Target target, double* buffer,
                                               const double* detail, int n, const double* h0,
                                               const double* h1, int L, int flag);

// The split form in parts (level_parts.h): the interior pairs of a level of n
// outputs and L taps, every edge output, and interior pairs begin … end − 1
// (0 ≤ begin ≤ end ≤ pairs), each into the level's output array.
level_parts::Interior adj_wavelet_one_level_interior(int n, int L);
void adj_wavelet_one_level_edges(double* y, const double* a, const double* d, int n,
                                 const double* h0, const double* h1, int L, int flag);
void adj_wavelet_one_level_pairs_for_target(simd::Target target, double* y, const double* a,
                                            const double* d, int n, const double* h0,
                                            const double* h1, int L, std::int64_t begin,
                                            std::int64_t end);

}  // namespace adyx_level
