// The literal tap-list adjoint: the form the fast level
// (kernels/wavelet1d/tap_list_adjoint.h) matches bit for bit.
#pragma once

#include "kernels/work_memory.h"

namespace adyx_level_mod {

// The transpose of one analysis level with the argument list and result of
// adyx_level::adj_wavelet_one_level, sample by sample: the samples near an
// end by the taps filter_taps lists, the others by every second tap; the
// periodic extension (flag 0), and lengths odd or below 2, by the literal
// spread and fold-back. y and c must be separate buffers. The tap list comes
// from memory.
void adj_wavelet_one_level(double* y, const double* c, int n, const double* h0, const double* h1,
                           int L, int flag, const WorkMemory& memory);

}  // namespace adyx_level_mod
