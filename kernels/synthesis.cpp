// One level of the synthesis filter bank.
//
//   output[t] = Σ_{m = L−1 … 0, t + ⌊L/2⌋ − 1 − m even} (h0[m]·A(p) + h1[m]·D(p)),
//               p = (t + ⌊L/2⌋ − 1 − m) / 2
//
// with h = n/2 approximation coefficients a = input[0 … h−1] and detail
// coefficients d = input[h … 2h−1], and (A(p), D(p)) their fold at position p
// (coefficient_fold.h). Terms are taken for m from L−1 down to 0; each term's
// two products are summed first and then added to the running sum, which is
// kept in the output buffer. That order is part of the result.
#include <cstdint>

#include "coefficient_fold.h"
#include "dyx_level.h"

namespace {

void synthesize(double* output, const double* input, int n, const double* h0, const double* h1,
                int L, int flag, bool swapped_whole_point) {
  const std::int64_t h = n / 2;
  const double* a = input;
  const double* d = input + h;
  const std::int64_t s = L / 2 - L;  // e = s + t + j is twice the coefficient position
  for (std::int64_t t = 0; t < n; ++t) {
    output[t] = 0.0;
    // Fewer than two samples carry no coefficient to fold.
    if (h == 0) continue;
    // Only even e contribute: start at the first such j and keep its parity.
    const std::int64_t first = (s + t) % 2 == 0 ? 0 : 1;
    for (std::int64_t j = first; j < L; j += 2) {
      const std::int64_t p = (s + t + j) / 2;
      const wavelet::CoefficientPair c =
          wavelet::fold_coefficients(a, d, p, h, flag, swapped_whole_point);
      const std::int64_t m = L - 1 - j;
      output[t] = output[t] + (c.a * h0[m] + c.d * h1[m]);
    }
  }
}

}  // namespace

void inv_wavelet_one_level(double* output, const double* input, int n, const double* h0,
                           const double* h1, int L, int flag) {
  synthesize(output, input, n, h0, h1, L, flag, false);
}

void inv_wavelet_one_level_gen(double* output, const double* input, int n, const double* h0,
                               const double* h1, int L, int flag, int fold_selector) {
  synthesize(output, input, n, h0, h1, L, flag, fold_selector == 1);
}
