// Kernel module adyx_level_mod, the older adjoint module, in its two
// revisions. Both compute the transpose of one analysis level with the
// argument list and result of adyx_level::adj_wavelet_one_level; their
// gateways use the one-argument checkPowerTwo.
#pragma once

#include "adyx_level.h"
#include "check_power_two.h"
#include "simd_dispatch.h"

namespace adyx_level_mod {

// The tap-list revision. Every output sample is one dot product with the
// coefficients: samples away from both ends take every second tap of each
// filter; samples near an end take, per coefficient pair, the sum of the taps
// that filter_taps lists for the symmetric extensions (flags 1 and 2). The
// periodic extension (flag 0) goes through the spread and fold-back. y and c
// must be separate buffers.
void adj_wavelet_one_level(double* y, const double* c, int n, const double* h0,
                           const double* h1, int L, int flag);

// The same level by the literal loops, sample by sample (and the literal
// spread for flag 0): the plain form that the fast one must match bit for
// bit.
void adj_wavelet_one_level_reference(double* y, const double* c, int n, const double* h0,
                                     const double* h1, int L, int flag);

// adj_wavelet_one_level with its vectorised loops built for the given target
// (the fallback when this processor lacks it), for tests and benchmarks.
void adj_wavelet_one_level_for_target(simd::Target target, double* y, const double* c, int n,
                                      const double* h0, const double* h1, int L, int flag);

// adj_wavelet_one_level with the approximation coefficients a and the detail
// coefficients d (n/2 each) in separate buffers; y must overlap neither.
void adj_wavelet_one_level_split(double* y, const double* a, const double* d, int n,
                                 const double* h0, const double* h1, int L, int flag);
void adj_wavelet_one_level_split_for_target(simd::Target target, double* y, const double* a,
                                            const double* d, int n, const double* h0,
                                            const double* h1, int L, int flag);

// The level in place, as adyx_level::adj_wavelet_one_level_in_place_for_target
// describes.
bool adj_wavelet_one_level_in_place_for_target(simd::Target target, double* buffer,
                                               const double* detail, int n, const double* h0,
                                               const double* h1, int L, int flag);

// The revision of the Linux i386 build: spread and fold-back for every flag,
// the same computation as adyx_level's.
namespace spread_revision {
using adyx_level::adj_wavelet_one_level;
using adyx_level::adj_wavelet_one_level_for_target;
using adyx_level::adj_wavelet_one_level_in_place_for_target;
using adyx_level::adj_wavelet_one_level_reference;
using adyx_level::adj_wavelet_one_level_split;
using adyx_level::adj_wavelet_one_level_split_for_target;
}  // namespace spread_revision

}  // namespace adyx_level_mod
