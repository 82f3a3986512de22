// The transpose of one synthesis level under the whole-point coefficient
// fold (flag 1). With S the n×n matrix of inv_wavelet_one_level for flag 1,
//   output = Sᵀ·input:
// output[q] (q < h) gathers h0[m]·input[t] over every sample t and tap m
// through which the synthesis sends a[q] to t; output[h + q] likewise h1 and
// d[q]. Every term is added as output = weight·input + output, rows in
// increasing order, the lowpass half first.
//
// The routine writes the rows out in closed form in its supported domain
// (n even, L ≡ 2 mod 4, L ≤ n once n > 8, except n = 2 with L = 2 and n = 6
// with L = 6), in one of two regimes:
//   short (n ≤ 8): a boundary row scans the input and sums, for each sample,
//     the taps whose folded positions land there, modulo P = 2n − 2;
//   general (n > 8): a boundary row is written out from at most one
//     reflection at each end.
// Interior rows in both are plain correlations with the filter. Every other
// n and L, where those rows would read outside the input or miss terms,
// takes the straightforward transpose: each synthesis term scattered back to
// the coefficient it came from. An odd n keeps the synthesis's own reading
// of h = ⌊n/2⌋ coefficient pairs, so output[n − 1] is 0; n < 2 gives zeros.
#include <algorithm>
#include <cstdint>

#include "coefficient_fold.h"
#include "adjmod_inverse_level.h"

namespace waveletops {

namespace {

using std::int64_t;

// The positions of a[·] and d[·] that the whole-point coefficient fold
// reads at coefficient position p (h ≥ 1): a is mirrored about its first
// coefficient and repeated at its end, d repeated at its start and mirrored
// about its last, both with period 2h − 1.
struct FoldedPositions {
  int64_t a;
  int64_t d;
};

FoldedPositions whole_point_fold(int64_t p, int64_t h) {
  const int64_t r = wavelet::positive_remainder(p, 2 * h - 1);
  if (r < h) return {r, r};
  return {2 * h - 1 - r, 2 * h - 2 - r};
}

// Sᵀ·input by scattering every synthesis term back: sample t receives
// h0[m]·a(p) + h1[m]·d(p) for each m with t + ⌊L/2⌋ − 1 − m = 2p even.
void straightforward_transpose(double* output, const double* input, int64_t n,
                               const double* h0, const double* h1, int64_t L) {
  const int64_t h = n / 2;
  std::fill(output, output + n, 0.0);
  if (h == 0) return;
  const int64_t s = L / 2 - L;
  for (int64_t t = 0; t < n; ++t) {
    for (int64_t j = (s + t) % 2 == 0 ? 0 : 1; j < L; j += 2) {
      const FoldedPositions r = whole_point_fold((s + t + j) / 2, h);
      const int64_t m = L - 1 - j;
      output[r.a] = h0[m] * input[t] + output[r.a];
      output[h + r.d] = h1[m] * input[t] + output[h + r.d];
    }
  }
}

// The quantities both regimes share.
struct Rows {
  double* out;
  const double* in;
  const double* h0;
  const double* h1;
  int64_t n, L;
  int64_t h = n / 2;
  int64_t c = L / 2;
  int64_t b = (c + 1) / 2;  // lowpass rows before the first interior row
  double* high = out + h;   // the highpass rows
  // Rows skip_begin … skip_end − 1 of both halves, plain correlations of the
  // general regime, are left to the caller.
  int64_t skip_begin = 0;
  int64_t skip_end = 0;
  bool skipped(int64_t row) const { return row >= skip_begin && row < skip_end; }
};

// A plain correlation: out = Σ_k f[k]·in[first + k], k = 0 … L − 1.
double correlate(const Rows& v, const double* f, int64_t first) {
  double sum = 0.0;
  for (int64_t k = 0; k < v.L; ++k) sum = f[k] * v.in[first + k] + sum;
  return sum;
}

// ---- general regime (n > 8) -------------------------------------------

void general_lowpass(const Rows& v) {
  const double* f = v.h0;
  for (int64_t i = 0; i < v.h; ++i) {
    if (v.skipped(i)) continue;
    double sum = 0.0;
    if (i == 0) {
      for (int64_t m = 0; m <= v.c; ++m) sum = f[v.c - 1 + m] * v.in[m] + sum;
    } else if (i < v.b) {
      // The second tap is the one the fold about the first coefficient
      // brings back to row i.
      for (int64_t m = 0; m <= v.c + 2 * i; ++m) {
        double w = f[v.c - 1 - 2 * i + m];
        if (v.c - 1 + 2 * i + m <= v.L - 1) w = w + f[v.c - 1 + 2 * i + m];
        sum = w * v.in[m] + sum;
      }
    } else if (i <= v.h - v.b) {
      sum = correlate(v, f, 2 * (i - v.b + 1));
    } else {
      for (int64_t m = 0; m <= v.c + 2 * v.h - 2 - 2 * i; ++m) {
        double w = f[v.n + v.c - 2 - 2 * i - m];
        if (v.c + 2 * i - v.n - m >= 0) w = w + f[v.c + 2 * i - v.n - m];
        sum = w * v.in[v.n - 1 - m] + sum;
      }
    }
    v.out[i] = sum;
  }
}

void general_highpass(const Rows& v) {
  const double* f = v.h1;
  int64_t offset = 0;  // start of the next interior row
  for (int64_t j = 0; j < v.n - v.h; ++j) {
    double sum = 0.0;
    if (v.h + j == v.n - 1) {
      for (int64_t t = 0; t <= v.c; ++t) sum = f[v.c - t] * v.in[v.n - 1 - t] + sum;
    } else if (j < (v.c - 1) / 2 && j < v.n / 4) {
      for (int64_t u = 0; u <= v.c + 2 * j; ++u) {
        double w = f[v.c - 1 - 2 * j + u];
        if (v.c + 2 * j + 1 + u <= v.L - 1) w = w + f[v.c + 2 * j + 1 + u];
        sum = w * v.in[u] + sum;
      }
    } else if (j < v.h - v.b) {
      if (!v.skipped(j)) v.high[j] = correlate(v, f, offset);
      offset += 2;
      continue;
    } else {
      for (int64_t u = 0; u <= v.c + v.n - 2 - 2 * j; ++u) {
        double w = f[v.c + v.n - 2 - 2 * j - u];
        if (v.c + 2 * j - v.n + 2 - u >= 0) w = w + f[v.c + 2 * j - v.n + 2 - u];
        sum = w * v.in[v.n - 1 - u] + sum;
      }
    }
    v.high[j] = sum;
  }
}

// ---- short regime (n ≤ 8) ---------------------------------------------

// d ≡ 0 (mod period), negative multiples included.
bool congruent_zero(int64_t d, int64_t period) { return d % period == 0; }

// A boundary row that scans the input: for each offset j = 0 … K, the taps
// of the given parity up to 2c − 1 whose folded position (either congruence)
// is the sample at that offset are summed, and the sum weights the sample.
// from_end walks the input from its last sample backwards.
template <typename Matches>
double scanned_row(const Rows& v, const double* f, bool from_end, int parity_shift,
                   Matches matches) {
  const int64_t K = std::min(v.n - 1, v.L);
  const int64_t T = 2 * v.c - 1;
  double sum = 0.0;
  for (int64_t j = 0; j <= K; ++j) {
    double sigma = 0.0;
    for (int64_t k = (j + parity_shift) % 2; k <= T; k += 2) {
      if (matches(j, k)) sigma = sigma + f[k];
    }
    sum = sigma * v.in[from_end ? v.n - 1 - j : j] + sum;
  }
  return sum;
}

void short_lowpass(const Rows& v) {
  const int64_t P = 2 * v.n - 2;
  int64_t first = 2;  // start of the next interior row
  for (int64_t i = 0; i < v.h; ++i) {
    double sum = 0.0;
    if (i < v.b && i < v.n / 4) {
      sum = scanned_row(v, v.h0, false, 0, [&](int64_t j, int64_t k) {
        return congruent_zero(k - j + 1 - v.c + 2 * i, P) ||
               congruent_zero(k - j + 1 - v.c - 2 * i, P);
      });
    } else if (i <= v.h - v.b) {
      sum = correlate(v, v.h0, first);
      first += 2;
    } else {
      // Tail rows take the taps of parity j + 1 (c is odd), tap 0 included.
      sum = scanned_row(v, v.h0, true, 1, [&](int64_t j, int64_t k) {
        return congruent_zero(v.n - v.c - 2 * i + j + k, P) ||
               congruent_zero(2 - v.c + 2 * i + j + k - v.n, P);
      });
    }
    v.out[i] = sum;
  }
}

void short_highpass(const Rows& v) {
  const int64_t P = 2 * v.n - 2;
  int64_t offset = 0;  // start of the next interior row
  for (int64_t j = 0; j < v.n - v.h; ++j) {
    double sum = 0.0;
    if (j < v.b - 1 && j < v.n / 4) {
      sum = scanned_row(v, v.h1, false, 0, [&](int64_t k, int64_t l) {
        return congruent_zero(l - k + 1 - v.c + 2 * j, P) ||
               congruent_zero(l - k - 1 - v.c - 2 * j, P);
      });
    } else if (j < v.h - v.b) {
      sum = correlate(v, v.h1, offset);
      offset += 2;
    } else {
      sum = scanned_row(v, v.h1, true, 1, [&](int64_t m, int64_t l) {
        return congruent_zero(v.n - v.c - 2 - 2 * j + m + l, P) ||
               congruent_zero(2 - v.c + 2 * j + m + l - v.n, P);
      });
    }
    v.high[j] = sum;
  }
}

}  // namespace

bool adjmod_inverse_in_supported_domain(int n, int L) {
  if (n < 2 || n % 2 != 0) return false;
  if (L < 2 || L % 4 != 2) return false;
  if (n > 8 && L > n) return false;
  return !(n == 2 && L == 2) && !(n == 6 && L == 6);
}

void adjmod_inverse_wavelet_one_level(double* output, const double* input, int n,
                                      const double* h0, const double* h1, int L) {
  if (!adjmod_inverse_in_supported_domain(n, L)) {
    if (n > 0) straightforward_transpose(output, input, n, h0, h1, std::max(L, 0));
    return;
  }
  const Rows v{output, input, h0, h1, n, L};
  if (n <= 8) {
    short_lowpass(v);
    short_highpass(v);
  } else {
    general_lowpass(v);
    general_highpass(v);
  }
}

bool adjmod_inverse_wavelet_one_level_edges(double* lowpass, double* highpass, const double* input,
                                            int n, const double* h0, const double* h1, int L) {
  if (n <= 8 || !adjmod_inverse_in_supported_domain(n, L)) return false;
  Rows v{lowpass, input, h0, h1, n, L};
  v.high = highpass;
  v.skip_begin = v.b;
  v.skip_end = v.h - v.b;
  general_lowpass(v);
  general_highpass(v);
  return true;
}

}  // namespace waveletops
