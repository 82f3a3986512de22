// The literal noiselet transform (reference/noiselet.h). Stage F_s pairs
// index j with j XOR F_s, F_s the top s of the m index bits: first F_m from
// the input, w[j] = u[p] + u[j], w[p] = u[j] − u[p]; then F_1 … F_{m−1} in
// place, t = w[j], w[j] = t − w[p], w[p] = t + w[p].
#include "noiselet.h"

#include <cstdint>

void noiselet_columns(double* out, const double* in, int n, int c) {
  const auto un = static_cast<std::uint32_t>(n);
  const std::uint32_t mask = un - 1;
  const std::uint32_t half = un / 2;
  for (int col = 0; col < c; ++col) {
    for (std::uint32_t j = 0; j < half; ++j) {
      const std::uint32_t p = j ^ mask;
      const double lower = in[j];
      const double upper = in[p];
      out[j] = upper + lower;
      out[p] = lower - upper;
    }
    for (std::uint32_t b = mask >> 1; b != 0; b >>= 1) {
      for (std::uint32_t j = 0; j < half; ++j) {
        const std::uint32_t p = j ^ b ^ mask;
        const double t = out[j];
        const double u = out[p];
        out[j] = t - u;
        out[p] = t + u;
      }
    }
    // Pointer steps keep the column offsets 64-bit.
    in += n;
    out += n;
  }
}
