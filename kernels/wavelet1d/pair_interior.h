// The interior frame of the 1-D levels whose outputs come in pairs, the
// synthesis and both adjoints: filters of up to 16 taps take the level's own
// short-filter pass, every tap in a register; longer ones go a block of pairs
// at a time, the running sums of each output of a pair kept in a block of
// their own a group of taps at a time (tap_groups.h), then interleaved into
// the output. What a group adds, and so every output's order of additions,
// is the level's own group body.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "../simd/fixed_length.h"
#include "../simd/simd_dispatch.h"
#include "../simd/tap_groups.h"

namespace pair_interior {

// Pairs per block: two blocks of running sums stay in the first cache level.
inline constexpr std::int64_t kPairBlock = 256;

// The running sums acc[0 … nb − 1] of count taps: 0.0 without taps, else
// add_group(size, first, g0) for each group of taps (tap_groups::for_each).
template <class AddGroup>
TOOLBOX_INLINE_BODY void sums(double* acc, std::int64_t nb, std::int64_t count,
                              AddGroup&& add_group) {
  if (count == 0) {
    for (std::int64_t k = 0; k < nb; ++k) acc[k] = 0.0;
    return;
  }
  tap_groups::for_each(count, add_group);
}

// out[2k] and out[2k + 1] for k < pairs: short_filter(length) when
// fixed_length::dispatch<16> takes L; else, for each block of nb pairs from
// pair b, side(acc, b, nb, q) with q = std::integral_constant<int, 0> for the
// sums of the pairs' first outputs and <int, 1> for their second ones.
template <class ShortFilter, class Side>
TOOLBOX_INLINE_BODY void run(double* out, std::int64_t pairs, std::int64_t L,
                             ShortFilter&& short_filter, Side&& side) {
  if (fixed_length::dispatch<16>(L, short_filter)) return;
  double first[kPairBlock], second[kPairBlock];
  for (std::int64_t b = 0; b < pairs; b += kPairBlock) {
    const std::int64_t nb = std::min(kPairBlock, pairs - b);
    side(first, b, nb, std::integral_constant<int, 0>{});
    side(second, b, nb, std::integral_constant<int, 1>{});
    double* o = out + 2 * b;
    for (std::int64_t k = 0; k < nb; ++k) {
      o[2 * k] = first[k];
      o[2 * k + 1] = second[k];
    }
  }
}

}  // namespace pair_interior
