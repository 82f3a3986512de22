// The entries of the spread and the fold-back of the adjoint level, term by
// term in their literal order (adjoint_level.cpp): the rule of the fast
// level's odd lengths and of the reference's literal level.
#pragma once

#include <algorithm>
#include <cstdint>

#include "extension.h"

namespace adyx_level {

// Entry j of the spread, for j < 2h: the coefficients ⌊j/2⌋, ⌊j/2⌋ − 1, …
// with taps L − 1 − (j mod 2), L − 3 − (j mod 2), … as long as both exist.
inline double spread_entry_inside(const double* a, const double* d, const double* h0, const double* h1,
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
inline double spread_entry_past_end(const double* a, const double* d, const double* h0,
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

// Entry j of the spread over m = 2h + L − 1 entries.
inline double spread_entry(const double* a, const double* d, const double* h0, const double* h1,
                    std::int64_t taps, std::int64_t h, std::int64_t m, std::int64_t j) {
  return j < 2 * h ? spread_entry_inside(a, d, h0, h1, taps, j)
                   : spread_entry_past_end(a, d, h0, h1, h, m, j);
}

// The fold-back of the spread, each entry added into y as it is computed
// (into (entry j) when given): the literal form's additions in its order.
template <class Entry>
void fold_back(double* y, int n, std::int64_t taps, std::int64_t m, int flag, Entry entry) {
  std::fill(y, y + n, 0.0);
  const std::int64_t first_position = taps / 2 - taps + 1;
  for (std::int64_t j = 0; j < m; ++j) {
    double& sample = y[wavelet::extension_index(first_position + j, n, flag)];
    sample = sample + entry(j);
  }
}

}  // namespace adyx_level
