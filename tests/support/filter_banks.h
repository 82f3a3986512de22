// Real filter banks that reconstruct: analysis pairs with the synthesis pairs
// that undo them, and the boundary flags under which they do.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace waveletops {

namespace testing_support {

struct FilterBank {
  const char* name;
  std::vector<double> a0, a1;  // analysis lowpass, highpass
  std::vector<double> s0, s1;  // synthesis lowpass, highpass
  std::vector<int> flags;      // flags under which the pair reconstructs
  bool swapped_whole_point;    // needs the swapped flag-1 fold (the _gen kernel, selector 1)
};

inline std::vector<double> reversed(std::vector<double> v) {
  std::reverse(v.begin(), v.end());
  return v;
}

// The orthonormal four-tap lowpass (1 + √3, 3 + √3, 3 − √3, 1 − √3)/(4√2).
inline std::vector<double> daubechies4_lowpass() {
  const double s3 = std::sqrt(3.0), norm = 4 * std::sqrt(2.0);
  return {(1 + s3) / norm, (3 + s3) / norm, (3 - s3) / norm, (1 - s3) / norm};
}

// Its highpass h1[k] = (−1)^k h0[3 − k].
inline std::vector<double> daubechies4_highpass() {
  const auto h = daubechies4_lowpass();
  return {h[3], -h[2], h[1], -h[0]};
}

inline std::vector<FilterBank> reconstructing_banks() {
  const auto d4 = daubechies4_lowpass(), d4h = daubechies4_highpass();
  return {
      {"orthonormal four-tap, synthesis reversed", d4, d4h, reversed(d4), reversed(d4h), {0}, false},
      {"symmetric five-tap",
       {-1.0 / 8, 2.0 / 8, 6.0 / 8, 2.0 / 8, -1.0 / 8}, {-0.5, 1, -0.5, 0, 0},
       {0.5, 1, 0.5, 0, 0}, {-1.0 / 8, -2.0 / 8, 6.0 / 8, -2.0 / 8, -1.0 / 8}, {0, 1}, false},
      {"symmetric six-tap",
       {-1.0 / 8, 1.0 / 8, 1, 1, 1.0 / 8, -1.0 / 8}, {0, 0, -1, 1, 0, 0},
       {0, 0, 0.5, 0.5, 0, 0}, {-1.0 / 16, -1.0 / 16, 0.5, -0.5, 1.0 / 16, 1.0 / 16}, {0, 2}, false},
      {"six-tap for the swapped whole-point fold",
       {-1.0 / 8, 2.0 / 8, 6.0 / 8, 2.0 / 8, -1.0 / 8, 0}, {0, 0, 0.5, -1, 0.5, 0},
       {0, 0, 0.5, 1, 0.5, 0}, {1.0 / 8, 2.0 / 8, -6.0 / 8, 2.0 / 8, 1.0 / 8, 0}, {1}, true},
  };
}

inline double max_abs_difference(const std::vector<double>& a, const std::vector<double>& b) {
  double m = a.size() == b.size() ? 0.0 : INFINITY;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    m = std::max(m, std::fabs(a[i] - b[i]));
  return m;
}

}  // namespace testing_support

}  // namespace waveletops
