// The literal synthesis level (reference/synthesis_level.h): every output by
// the per-term rule of kernels/wavelet1d/synthesis_output.h.
#include "synthesis_level.h"

#include <cstdint>

#include "kernels/wavelet1d/synthesis_output.h"

namespace {

void synthesize_literal(double* output, const double* input, int n, const double* h0,
                        const double* h1, int L, int flag, bool swapped_whole_point) {
  const std::int64_t h = n / 2;
  for (std::int64_t t = 0; t < n; ++t) {
    // Fewer than two samples carry no coefficient to fold.
    output[t] = h == 0 ? 0.0
                       : wavelet::literal_synthesis_output(input, input + h, h, h0, h1, L, flag,
                                                           swapped_whole_point, t);
  }
}

}  // namespace

void inv_wavelet_one_level(double* output, const double* input, int n, const double* h0,
                           const double* h1, int L, int flag) {
  synthesize_literal(output, input, n, h0, h1, L, flag, false);
}

void inv_wavelet_one_level_gen(double* output, const double* input, int n, const double* h0,
                               const double* h1, int L, int flag, int fold_selector) {
  synthesize_literal(output, input, n, h0, h1, L, flag, fold_selector == 1);
}
