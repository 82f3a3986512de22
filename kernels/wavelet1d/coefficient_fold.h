// The coefficient folds of the synthesis kernels, written once.
//
// A synthesis level reads approximation coefficients a[0 … h−1] and detail
// coefficients d[0 … h−1] at positions p that may lie outside 0 … h−1. The
// fold maps p to a position r and returns the pair (A, D) the filters see
// there; each fold matches one extension rule of the analysis side:
//
//   flag 0  periodic: r = p mod h, always in range
//   flag 1  whole-point: r = p mod (2h − 1); for r ≥ h, A = a[2h−1−r] and
//           D = d[2h−2−r] (a mirrored about its first coefficient and
//           repeated at its end, d the other way round)
//   flag 2  half-point: r = p mod 2h; for r ≥ h, A = a[2h−1−r] and
//           D = −d[2h−1−r] (both mirrored between coefficients, the mirrored
//           details negated)
//
// The swapped whole-point fold exchanges the roles of a and d under flag 1:
// for r ≥ h, A = a[2h−2−r] and D = d[2h−1−r].
//
// Every returned index lies in 0 … h−1, whatever p is. Needs h ≥ 1.
#pragma once

#include <cstdint>

#include "extension.h"

namespace waveletops {

namespace wavelet {

struct CoefficientPair {
  double a;
  double d;
};

// The non-negative remainder of p by a positive period.
inline std::int64_t positive_remainder(std::int64_t p, std::int64_t period) {
  const std::int64_t r = p % period;
  return r < 0 ? r + period : r;
}

// (A(p), D(p)) for coefficients a and d of h entries each under the flag's
// fold; swapped_whole_point selects the swapped fold under flag 1.
inline CoefficientPair fold_coefficients(const double* a, const double* d, std::int64_t p,
                                         std::int64_t h, int flag, bool swapped_whole_point) {
  if (p >= 0 && p < h) return {a[p], d[p]};
  switch (flag) {
    case kPeriodic: {
      const std::int64_t r = positive_remainder(p, h);
      return {a[r], d[r]};
    }
    case kWholePoint: {
      const std::int64_t r = positive_remainder(p, 2 * h - 1);
      if (r < h) return {a[r], d[r]};
      if (swapped_whole_point) return {a[2 * h - 2 - r], d[2 * h - 1 - r]};
      return {a[2 * h - 1 - r], d[2 * h - 2 - r]};
    }
    default: {  // kHalfPoint
      const std::int64_t r = positive_remainder(p, 2 * h);
      if (r < h) return {a[r], d[r]};
      return {a[2 * h - 1 - r], -d[2 * h - 1 - r]};
    }
  }
}

// The same fold as indices, for callers that apply it to many sequences at
// once: A = a[a_index], D = d[d_index], negated when negate_d.
struct FoldedPosition {
  std::int64_t a_index;
  std::int64_t d_index;
  bool negate_d;
};

inline FoldedPosition fold_position(std::int64_t p, std::int64_t h, int flag,
                                    bool swapped_whole_point) {
  if (p >= 0 && p < h) return {p, p, false};
  switch (flag) {
    case kPeriodic: {
      const std::int64_t r = positive_remainder(p, h);
      return {r, r, false};
    }
    case kWholePoint: {
      const std::int64_t r = positive_remainder(p, 2 * h - 1);
      if (r < h) return {r, r, false};
      if (swapped_whole_point) return {2 * h - 2 - r, 2 * h - 1 - r, false};
      return {2 * h - 1 - r, 2 * h - 2 - r, false};
    }
    default: {  // kHalfPoint
      const std::int64_t r = positive_remainder(p, 2 * h);
      if (r < h) return {r, r, false};
      return {2 * h - 1 - r, 2 * h - 1 - r, true};
    }
  }
}

}  // namespace wavelet

}  // namespace waveletops
