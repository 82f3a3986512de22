// One output of the synthesis level by its literal per-term rule: the rule of
// the fast level's edge outputs and of the reference's literal level.
#pragma once

#include <cstdint>

#include "coefficient_fold.h"

namespace wavelet {

// Output t by the literal per-term rule, one fold per term (the level's
// formula in synthesis_level.cpp).
inline double literal_synthesis_output(const double* a, const double* d, std::int64_t h,
                                       const double* h0, const double* h1, std::int64_t L, int flag,
                                       bool swapped_whole_point, std::int64_t t) {
  const std::int64_t s = L / 2 - L;  // e = s + t + j is twice the coefficient position
  double sum = 0.0;
  // Only even e contribute: start at the first such j and keep its parity.
  for (std::int64_t j = (s + t) % 2 == 0 ? 0 : 1; j < L; j += 2) {
    const wavelet::CoefficientPair c =
        wavelet::fold_coefficients(a, d, (s + t + j) / 2, h, flag, swapped_whole_point);
    const std::int64_t m = L - 1 - j;
    sum = sum + (c.a * h0[m] + c.d * h1[m]);
  }
  return sum;
}

}  // namespace wavelet
