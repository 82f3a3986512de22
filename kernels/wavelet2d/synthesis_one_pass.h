// The finest level of the inverse 2-D transform in one pass over memory: the
// synthesis level down every column and then along every row, the details
// read once from w, the approximation once from y, and every element written
// once into y.
//
// The level sweeps the output columns from the last to the first. Column c
// of the block, its top half the approximation (from y for c < n/2 when the
// approximation lies there, else from w) over the details from w, goes
// through the 1-D synthesis level into a window of the few
// column-synthesised coefficients the next output columns read: output
// column t of the row level reads the coefficients (s + t + j)/2,
// s = ⌊L/2⌋ − L, of both halves of the row, folded at the ends. Output
// columns are computed over all m rows at once, those of filters of up to 16
// taps two at a time from the coefficients they share, and on tall blocks a
// few pairs together a chunk of rows at a time; blocks beyond the last-level
// cache store them into y around the caches. Output column t overwrites y's
// column t, whose approximation the sweep has read by then, since it reads
// coefficient p before any output column below 2p; threads share the output
// columns in bands far enough apart that none writes a column another still
// reads. Every element ends bit for bit as the column pass followed by the
// row pass (synthesis_level2d.h) leaves it.
#pragma once

#include <cstdint>

#include "kernels/parallel/crew.h"
#include "kernels/simd/simd_dispatch.h"

namespace waveletops {

// Doubles of work memory the sweep needs for up to threads participants on an
// m × n block with L taps (besides the crew's buffers), or 0 when the block
// is too narrow for it.
std::int64_t inv_wavelet_level2D_sweep_doubles(int threads, std::int64_t m, std::int64_t n, int L);

// Whether the sweep on one thread beats the column pass and the row pass:
// for filters of up to 16 taps, on blocks that with their coefficients
// outgrow the last-level cache. In the cache the two passes add faster.
bool inv_wavelet_level2D_sweep_pays_alone(std::int64_t m, std::int64_t n, int L);

// The level inv_wavelet_level2D_for_target computes with the same
// arguments, memory holding
// inv_wavelet_level2D_sweep_doubles(crew.participants(), m, n, L) doubles
// (not 0), work1 and work2 capacity ≥ max(m, n) doubles
// each, and the crew its extra memory for this capacity.
void inv_wavelet_level2D_one_pass_for_target(simd::Target target, double* y, const double* w,
                                             std::int64_t stride, int m, int n,
                                             bool approximation_in_y, const double* h0,
                                             const double* h1, int L, int flag, double* memory,
                                             double* work1, double* work2, std::int64_t capacity,
                                             const parallel::Crew& crew = {});

}  // namespace waveletops
