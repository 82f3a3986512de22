// The first level of the forward 2-D transform in one pass over memory: the
// analysis level down every column of the image and then along every row,
// each element read once from the image and written once into the result.
//
// The level sweeps the columns in increasing order. Each column goes through
// the 1-D level into a ring of the last few transformed columns, which stays
// in the cache; as soon as the ring holds the columns a pair of the row
// level's outputs reads (lowpass column i and highpass column n/2 + i: the
// columns start + 2i … start + 2i + L − 1 of the transformed block, start =
// ⌊L/2⌋ − L + 1), the pair is computed over all m rows at once, one scalar
// tap times one column being a vector operation over the rows, and stored
// into its two columns of the result around the caches. The few pairs whose
// window leaves the row come last, from the first and last columns
// transformed once more. Every element ends bit for bit as the column pass
// followed by the row pass (analysis_level2d.h) leaves it.
#pragma once

#include <cstdint>

#include "kernels/parallel/crew.h"
#include "kernels/simd/simd_dispatch.h"

namespace waveletops {

// Doubles of work memory the sweep needs for up to threads participants on an
// m × n block with L taps (besides the row level's two buffers of max(m, n)
// doubles per participant, the crew's), or 0 when the block is too narrow
// for it (the window must reach past each end of a row by less than a ring).
std::int64_t wavelet_level2D_sweep_doubles(int threads, std::int64_t m, std::int64_t n, int L);

// y's m × n block (element (r, c) at y[r + c·stride]) gets the level of
// source's block (same layout), m and n even and at least 2, as
// wavelet_level2D_for_target with source leaves it. memory holds
// wavelet_level2D_sweep_doubles(crew.threads, m, n, L) doubles (not 0);
// work1 and work2 hold capacity ≥ max(m, n) doubles each. With a crew of
// several threads (its extra memory for this capacity) the pairs are shared
// among them, each thread sweeping the columns its pairs read.
void wavelet_level2D_one_pass_for_target(simd::Target target, double* y, const double* source,
                                         std::int64_t stride, int m, int n, const double* h0,
                                         const double* h1, int L, int flag, double* memory,
                                         double* work1, double* work2, std::int64_t capacity,
                                         const parallel::Crew& crew = {});

}  // namespace waveletops
