// The three boundary extension rules, written once for every kernel.
//
// E(p) maps any integer position p to a sample index in 0 … n−1. Inside the
// signal E(p) = p; outside, the symmetry flag chooses the rule:
//   0  periodic, period n
//   1  whole-point symmetric: mirror about the end samples, which are not
//      repeated (period 2n − 2)
//   2  half-point symmetric: mirror halfway between samples, so the end
//      samples repeat (period 2n)
// The rules hold however far outside the signal p lies, so a filter longer
// than the signal wraps or reflects as often as it needs. Positions are 64-bit
// so that window arithmetic near INT_MAX cannot overflow.
#pragma once

#include <cstdint>

namespace waveletops {

namespace wavelet {

enum SymmetryFlag : int { kPeriodic = 0, kWholePoint = 1, kHalfPoint = 2 };

inline std::int64_t extend_periodic(std::int64_t p, std::int64_t n) {
  const std::int64_t r = p % n;
  return r < 0 ? r + n : r;
}

// Needs n ≥ 2 (the period 2n − 2 is then positive).
inline std::int64_t extend_whole_point(std::int64_t p, std::int64_t n) {
  const std::int64_t e = p < 0 ? -p - 1 : p - 1;
  const std::int64_t k = e / (n - 1);
  const std::int64_t r = e % (n - 1);
  return (k % 2 == 0) ? r + 1 : (n - 2) - r;
}

inline std::int64_t extend_half_point(std::int64_t p, std::int64_t n) {
  const std::int64_t e = p < 0 ? -p - 1 : p;
  const std::int64_t k = e / n;
  const std::int64_t r = e % n;
  return (k % 2 == 0) ? r : (n - 1) - r;
}

// E(p) under the flag's rule.
inline std::int64_t extension_index(std::int64_t p, std::int64_t n, int flag) {
  if (p >= 0 && p < n) return p;
  switch (flag) {
    case kPeriodic: return extend_periodic(p, n);
    case kWholePoint: return extend_whole_point(p, n);
    default: return extend_half_point(p, n);
  }
}

}  // namespace wavelet

}  // namespace waveletops
