// The grouped-tap frame of the vectorised kernels: the terms of a block of
// outputs are added a group of taps at a time, each group's taps held in
// registers while one loop runs over the block, whose running sums stay in
// the first level of cache between groups. The first group starts the sums,
// the others add to them.
//
// The frame only walks the groups; what a group adds, and so the order of
// every output's additions, is the kernel's own group body.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "fixed_length.h"
#include "simd_dispatch.h"

namespace waveletops {

namespace tap_groups {

// Taps a group holds at the most.
inline constexpr int kSize = 8;

// For count taps 0 … count − 1 in groups of kSize (the last one shorter),
// calls group(size, first, g0) for each group in increasing order: size is
// std::integral_constant<int, G> for the group's G taps, first is
// std::true_type for the first group and std::false_type for the others, and
// g0 is the group's first tap. The sizes are compile-time constants, so each
// group body keeps its taps in registers and unrolls fully. Calls nothing
// when count ≤ 0. Everything is inlined into the caller, so each target's
// wrapper gets its own copies.
template <typename Group>
TOOLBOX_INLINE_BODY void for_each(std::int64_t count, Group&& group) {
  std::int64_t size = std::min<std::int64_t>(kSize, count);
  fixed_length::dispatch<kSize>(size, [&](auto g) TOOLBOX_INLINE_LAMBDA {
    group(g, std::true_type{}, std::int64_t{0});
  });
  for (std::int64_t g0 = size; g0 < count; g0 += size) {
    size = std::min<std::int64_t>(kSize, count - g0);
    fixed_length::dispatch<kSize>(size, [&](auto g) TOOLBOX_INLINE_LAMBDA {
      group(g, std::false_type{}, g0);
    });
  }
}

}  // namespace tap_groups

}  // namespace waveletops
