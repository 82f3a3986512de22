// Turns a run-time filter length into a compile-time one, so that loops over
// short filters keep every tap in a register and unroll fully.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "simd_dispatch.h"

namespace waveletops {

// Forces a lambda inline like TOOLBOX_INLINE_BODY does for functions.
#if defined(_MSC_VER) && !defined(__clang__)
#define TOOLBOX_INLINE_LAMBDA
#else
#define TOOLBOX_INLINE_LAMBDA __attribute__((always_inline))
#endif

namespace fixed_length {

// Calls kernel(std::integral_constant<int, length>{}) when 1 ≤ length ≤ Max
// and returns true; returns false and calls nothing otherwise. Everything is
// inlined into the caller, so each target's wrapper gets its own copies.
template <int Max, typename Kernel>
TOOLBOX_INLINE_BODY bool dispatch(std::int64_t length, Kernel&& kernel) {
  return [&]<int... K>(std::integer_sequence<int, K...>) TOOLBOX_INLINE_LAMBDA {
    return ((length == K + 1 ? (kernel(std::integral_constant<int, K + 1>{}), true) : false) ||
            ...);
  }(std::make_integer_sequence<int, Max>{});
}

}  // namespace fixed_length

}  // namespace waveletops
