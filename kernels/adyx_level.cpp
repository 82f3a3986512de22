// The adjoint of one analysis level, in two stages.
//
// Spread: coefficient q with tap t lands in scratch entry j = 2q + L − 1 − t,
//   s[j] = Σ_{2q + L − 1 − t = j} h0[t]·a[q] + h1[t]·d[q],
// the transpose of filtering and keeping every second output.
// Fold-back: scratch entry j stands for position p = j + ⌊L/2⌋ − L + 1, the
// position tap t of coefficient q reads in the analysis (2q + ⌊L/2⌋ − t);
// adding s[j] into y[E(p)] is the transpose of the boundary extension.
//
// The spread visits the entries in increasing j. Entries below the last
// coefficient's reach (j < 2h) count the coefficients down from ⌊j/2⌋, the
// entries past it count down from the last coefficient h − 1; each term is
// added as s ← (h1[t]·d[q] + h0[t]·a[q]) + s. That order is part of the result.
#include "adyx_level.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "../host/mex_api.h"
#include "extension.h"

namespace adyx_level {

namespace {

// Entry j of the spread, for j < 2h: the coefficients ⌊j/2⌋, ⌊j/2⌋ − 1, …
// with taps L − 1 − (j mod 2), L − 3 − (j mod 2), … as long as both exist.
double spread_entry_inside(const double* a, const double* d, const double* h0, const double* h1,
                           std::int64_t taps, std::int64_t j) {
  double sum = 0.0;
  const std::int64_t last = std::min(j, taps - 1);
  for (std::int64_t l = 0; l <= last; l += 2) {
    const std::int64_t t = taps - 1 - j % 2 - l;
    if (t < 0) continue;  // odd L at odd j: the step below tap 0
    const std::int64_t q = j / 2 - l / 2;
    sum = (h1[t] * d[q] + h0[t] * a[q]) + sum;
  }
  return sum;
}

// Entry j of the spread, for j ≥ 2h: the coefficients h − 1, h − 2, … with
// taps m − 2 − j, m − 4 − j, … down to tap 0 or coefficient 0.
double spread_entry_past_end(const double* a, const double* d, const double* h0,
                             const double* h1, std::int64_t h, std::int64_t m, std::int64_t j) {
  double sum = 0.0;
  const std::int64_t last = std::min(m - 2 - j, 2 * h - 2);
  for (std::int64_t l = 0; l <= last; l += 2) {
    const std::int64_t t = m - 2 - j - l;
    const std::int64_t q = h - 1 - l / 2;
    sum = (h1[t] * d[q] + h0[t] * a[q]) + sum;
  }
  return sum;
}

}  // namespace

void adj_wavelet_one_level(double* y, const double* c, int n, const double* h0,
                           const double* h1, int L, int flag) {
  if (n <= 0) return;
  const std::int64_t h = n / 2;
  if (h == 0) {  // a single sample: no coefficient reaches it
    y[0] = 0.0;
    return;
  }
  const std::int64_t taps = std::max(L, 0);
  const double* a = c;
  const double* d = c + h;
  // The coefficients stand for the analysis outputs 0 … 2h − 1, whose windows
  // cover 2h + L − 2 positions; the scratch has one entry more, which no term
  // reaches.
  const std::int64_t m = 2 * h + taps - 1;
  auto* scratch = static_cast<double*>(mxCalloc(static_cast<std::size_t>(m), sizeof(double)));
  for (std::int64_t j = 0; j < m; ++j) {
    scratch[j] = j < 2 * h ? spread_entry_inside(a, d, h0, h1, taps, j)
                           : spread_entry_past_end(a, d, h0, h1, h, m, j);
  }

  std::fill(y, y + n, 0.0);
  const std::int64_t first_position = taps / 2 - taps + 1;
  for (std::int64_t j = 0; j < m; ++j) {
    double& sample = y[wavelet::extension_index(first_position + j, n, flag)];
    sample = sample + scratch[j];
  }
  mxFree(scratch);
}

}  // namespace adyx_level
