// The literal analysis level (reference/analysis_level.h):
//   output[i]     = Σ_{m=0}^{L−1} h0[m] · x̃(2i + ⌊L/2⌋ − m)
//   output[h + i] = Σ_{m=0}^{L−1} h1[m] · x̃(2i + ⌊L/2⌋ − m)
// with h = n/2 and x̃(p) = input[E(p)] (extension.h), the terms added from
// tap L−1 down to tap 0, each sum kept in the output buffer.
#include "analysis_level.h"

#include <cstdint>

#include "kernels/wavelet1d/extension.h"

void wavelet_one_level(double* output, const double* input, int n, const double* h0,
                       const double* h1, int L, int flag) {
  const std::int64_t h = n / 2;
  const std::int64_t start = L / 2 - L + 1;  // first window position of output 0
  for (std::int64_t i = 0; i < h; ++i) {
    output[i] = 0.0;
    output[h + i] = 0.0;
    for (std::int64_t k = 0; k < L; ++k) {
      const double x = input[wavelet::extension_index(start + 2 * i + k, n, flag)];
      output[i] = output[i] + x * h0[L - 1 - k];
      output[h + i] = output[h + i] + x * h1[L - 1 - k];
    }
  }
}
