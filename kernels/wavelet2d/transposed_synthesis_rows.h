// The row pass of aidyx2: the transposed synthesis level
// (transposed_synthesis_level.h) applied to every row of a strip of rows of
// a column-major block, in place, each row ending bit for bit as gathering
// it, running adj_inv_wavelet_one_level_split_for_target on it and
// scattering the result back would leave it. The interior coefficients are
// computed a tap at a time over whole column segments of the strip (one
// scalar tap times one segment is a vector operation over the strip's
// rows), so no row is gathered; the edge coefficients are too where they
// are a scatter, and otherwise (flag 1's closed-form rows) only the few
// samples they read are.
#pragma once

#include <cstdint>

#include "kernels/simd/simd_dispatch.h"
#include "kernels/wavelet1d/transposed_synthesis_level.h"

namespace waveletops {

// Rows of a full strip: 64 consecutive doubles of a column, eight cache
// lines, so that each page a column segment lies in is visited once for 64
// rows (fewer rows a strip measured up to twice as slow on 2048 × 2048).
inline constexpr std::int64_t kTransposedStripRows = 64;

// Doubles of work memory a strip of a row of n needs.
inline std::int64_t transposed_rows_work_doubles(std::int64_t n) {
  return kTransposedStripRows * n + 2 * n;
}

// Rows 0 … count − 1 (count ≤ kTransposedStripRows) of the strip whose
// column c starts at strip + c·stride, each a row of n samples (n even, at
// least 2) becoming its n/2 approximation and n/2 detail coefficients.
// work: transposed_rows_work_doubles(n) doubles. With stream set, the whole
// cache lines of the strip's outputs are stored around the caches
// (streaming_store.h), for blocks too large for the caches to hold until the
// next pass: the strip's own lines have left them by the time its outputs
// are stored, and a plain store would read each line back first.
void adj_inv_wavelet_rows_strip_for_target(simd::Target target, double* strip, std::int64_t stride,
                                           std::int64_t count, int n,
                                           const TransposedSynthesisFilters& filters,
                                           double* work, bool stream);

}  // namespace waveletops
