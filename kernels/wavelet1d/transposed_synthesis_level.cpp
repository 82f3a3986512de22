// The transpose of one synthesis level.
//
// The synthesis sends coefficient position p = (s + t + j)/2 (s = ⌊L/2⌋ − L,
// j of the parity of s + t) to sample t through tap m = L − 1 − j, after the
// flag's fold (coefficient_fold.h) maps p into 0 … h − 1. Transposed, an
// unfolded coefficient r collects exactly the samples of its window:
//
//   a[r] = Σ_{k=0}^{L−1} h0[k]·x[2r + 1 − ⌊L/2⌋ + k],  d[r] likewise with h1,
//
// samples in increasing order: an analysis step by the filters reversed in
// time. The fast form runs those interior coefficients on the analysis
// kernel's vectorised loop; the edge coefficients, those whose window leaves
// the signal or that some folded term reaches, take the literal scatter over
// the few samples near the ends that can reach them, in the literal order.
// Under flag 1 the level is adjmod_inverse_wavelet_one_level: its edge rows
// where it writes them in closed form, and its interior correlations (the
// same sums in the same order) on the same vectorised loop.
#include <algorithm>
#include <cstdint>

#include "adjmod_inverse_level.h"
#include "analysis_level.h"
#include "coefficient_fold.h"
#include "extension.h"
#include "transposed_synthesis_level.h"

namespace waveletops {

namespace {

using std::int64_t;

int64_t floor_div2(int64_t v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

// How a level is computed.
enum class Form {
  kZero,         // no taps or no coefficients: every coefficient is 0
  kScatter,      // interior correlations, edges by the scatter
  kAdjmodRows,   // interior correlations, edges by adjmod's closed-form rows
  kAdjmodWhole,  // adjmod's short levels, whole
};

struct Plan {
  Form form = Form::kZero;
  int64_t lo = 0, hi = 0;  // interior coefficients of both halves
  // The scatter walks samples [0, left_end) and [right_begin, n).
  int64_t left_end = 0, right_begin = 0;
  bool edge(int64_t r) const { return r < lo || r >= hi; }
};

Plan plan_level(int64_t n, int64_t L, int flag) {
  const int64_t h = n / 2;
  Plan p;
  if (h == 0 || L <= 0) return p;
  if (flag == wavelet::kWholePoint &&
      adjmod_inverse_in_supported_domain(static_cast<int>(n), static_cast<int>(L))) {
    if (n <= 8) {
      p.form = Form::kAdjmodWhole;
      return p;
    }
    const int64_t b = (L / 2 + 1) / 2;
    p.form = Form::kAdjmodRows;
    p.lo = b;
    p.hi = std::max(b, h - b);
    return p;
  }
  p.form = Form::kScatter;
  const int64_t s = L / 2 - L;
  const int64_t o = 1 - L / 2;  // first sample of coefficient 0's window
  // Odd filters reach the interior through the analysis loop one sample on
  // (analysis windows start at ⌊L/2⌋ − L + 1), so their windows keep one
  // sample from either end.
  const int64_t shift = L % 2;
  int64_t lo = std::max<int64_t>(0, -floor_div2(o - shift));
  int64_t hi = std::min(h, floor_div2(n - shift - o - L) + 1);
  // Coefficients that some folded position reaches are edges.
  const int64_t first_position = floor_div2(s);
  const int64_t last_position = floor_div2(s + n + L - 2);
  const auto exclude = [&](int64_t r) {
    if (2 * r < h)
      lo = std::max(lo, r + 1);
    else
      hi = std::min(hi, r);
  };
  const auto fold = [&](int64_t q) {
    const wavelet::FoldedPosition f = wavelet::fold_position(q, h, flag, false);
    exclude(f.a_index);
    exclude(f.d_index);
  };
  for (int64_t q = first_position; q < 0; ++q) fold(q);
  for (int64_t q = h; q <= last_position; ++q) fold(q);
  if (lo >= hi) {  // no interior: the scatter walks every sample
    p.left_end = p.right_begin = n;
    return p;
  }
  p.lo = lo;
  p.hi = hi;
  // Samples whose terms fold: below −1 − s and from n − s − L + 1 on.
  const int64_t folded_left = std::clamp<int64_t>(-1 - s, 0, n);
  const int64_t folded_right = std::clamp<int64_t>(n - s - L + 1, 0, n);
  p.left_end = std::clamp<int64_t>(std::max(folded_left, lo > 0 ? 2 * (lo - 1) + o + L : 0), 0, n);
  p.right_begin = std::clamp<int64_t>(std::min(folded_right, hi < h ? 2 * hi + o : n), 0, n);
  if (p.left_end >= p.right_begin) p.left_end = p.right_begin = n;
  return p;
}

// Sample t's terms, taps in increasing order of position: term(a, d, weight
// of a, weight of d) with a and d the folded coefficient indices.
template <typename Term>
void for_each_term(int64_t t, int64_t h, const double* h0, const double* h1, int64_t L, int flag,
                   Term term) {
  const int64_t s = L / 2 - L;
  for (int64_t j = (s + t) % 2 == 0 ? 0 : 1; j < L; j += 2) {
    const wavelet::FoldedPosition f = wavelet::fold_position((s + t + j) / 2, h, flag, false);
    const int64_t m = L - 1 - j;
    term(f.a_index, f.d_index, h0[m], f.negate_d ? -h1[m] : h1[m]);
  }
}

// The scatter into the edge coefficients only, over the samples that reach them.
void scatter_edges(double* a, double* d, const double* x, int64_t n, const double* h0,
                   const double* h1, int64_t L, int flag, const Plan& p) {
  const int64_t h = n / 2;
  const auto zero = [&](int64_t from, int64_t to) {
    std::fill(a + from, a + to, 0.0);
    std::fill(d + from, d + to, 0.0);
  };
  zero(0, std::min(p.lo, h));
  zero(std::max(p.lo, p.hi), h);
  const auto walk = [&](int64_t from, int64_t to) {
    for (int64_t t = from; t < to; ++t) {
      const double v = x[t];
      for_each_term(t, h, h0, h1, L, flag, [&](int64_t ia, int64_t id, double wa, double wd) {
        if (p.edge(ia)) a[ia] = a[ia] + wa * v;
        if (p.edge(id)) d[id] = d[id] + wd * v;
      });
    }
  };
  walk(0, p.left_end);
  walk(std::max(p.left_end, p.right_begin), n);
}

// The scatter into the edge coefficients of count rows at once: row k's
// sample t at x[t][k], its approximation coefficient q at a[q][k] and detail
// q at d[q][k]. Each row sees the updates of scatter_edges in the same order;
// the folds are worked out once for all the rows.
void scatter_edges_of_rows(double* const* a, double* const* d, const double* const* x,
                           int64_t count, int64_t n, const double* h0, const double* h1, int64_t L,
                           int flag, const Plan& p) {
  const int64_t h = n / 2;
  const auto zero = [&](int64_t from, int64_t to) {
    for (int64_t q = from; q < to; ++q) {
      std::fill(a[q], a[q] + count, 0.0);
      std::fill(d[q], d[q] + count, 0.0);
    }
  };
  zero(0, std::min(p.lo, h));
  zero(std::max(p.lo, p.hi), h);
  const auto add = [count](double* TOOLBOX_RESTRICT to, const double* TOOLBOX_RESTRICT v,
                           double w) {
    for (int64_t k = 0; k < count; ++k) to[k] = to[k] + w * v[k];
  };
  const auto walk = [&](int64_t from, int64_t to) {
    for (int64_t t = from; t < to; ++t) {
      const double* v = x[t];
      for_each_term(t, h, h0, h1, L, flag, [&](int64_t ia, int64_t id, double wa, double wd) {
        if (p.edge(ia)) add(a[ia], v, wa);
        if (p.edge(id)) add(d[id], v, wd);
      });
    }
  };
  walk(0, p.left_end);
  walk(std::max(p.left_end, p.right_begin), n);
}

void edges(double* a, double* d, const double* x, int n, const TransposedSynthesisFilters& f,
           const Plan& p) {
  const int64_t h = n / 2;
  switch (p.form) {
    case Form::kZero:
      std::fill(a, a + h, 0.0);
      std::fill(d, d + h, 0.0);
      return;
    case Form::kAdjmodWhole: {
      double both[8];
      adjmod_inverse_wavelet_one_level(both, x, n, f.h0, f.h1, f.L);
      std::copy(both, both + h, a);
      std::copy(both + h, both + n, d);
      return;
    }
    case Form::kAdjmodRows:
      adjmod_inverse_wavelet_one_level_edges(a, d, x, n, f.h0, f.h1, f.L);
      return;
    case Form::kScatter:
      scatter_edges(a, d, x, n, f.h0, f.h1, f.L, f.flag, p);
      return;
  }
}

// Interior coefficients begin … end − 1: the analysis loop over the reversed
// filters, its windows one sample on for odd filters.
void interior(simd::Target target, double* a, double* d, const double* x, int n,
              const TransposedSynthesisFilters& f, int64_t begin, int64_t end) {
  if (end <= begin) return;
  const int shift = f.L % 2;
  wavelet_one_level_range_for_target(target, a, d, x + shift, n - 2 * shift, f.h0_reversed,
                                     f.h1_reversed, f.L, wavelet::kPeriodic, begin, end);
}

}  // namespace

void adj_inv_wavelet_one_level(double* output, const double* input, int n, const double* h0,
                               const double* h1, int L, int flag) {
  if (flag == wavelet::kWholePoint) {
    adjmod_inverse_wavelet_one_level(output, input, n, h0, h1, L);
    return;
  }
  const int64_t h = n / 2;
  std::fill(output, output + n, 0.0);
  if (h == 0) return;
  double* d = output + h;
  for (int64_t t = 0; t < n; ++t) {
    for_each_term(t, h, h0, h1, std::max(L, 0), flag,
                  [&](int64_t ia, int64_t id, double wa, double wd) {
                    output[ia] = output[ia] + wa * input[t];
                    d[id] = d[id] + wd * input[t];
                  });
  }
}

CoefficientRange adj_inv_wavelet_one_level_interior(int n, int L, int flag) {
  const Plan p = plan_level(n, L, flag);
  return {p.lo, p.hi};
}

CoefficientRange adj_inv_wavelet_one_level_edge_samples(int n, int L, int flag) {
  const Plan p = plan_level(n, L, flag);
  switch (p.form) {
    case Form::kScatter:
      return {p.left_end, std::max(p.left_end, p.right_begin)};
    case Form::kAdjmodRows:  // its boundary rows reach L samples from either end
      return {std::min<int64_t>(n, L), std::max<int64_t>(std::min<int64_t>(n, L), n - L)};
    default:
      return {n, n};
  }
}

void adj_inv_wavelet_one_level_edges(double* approximation, double* detail, const double* input,
                                     int n, const TransposedSynthesisFilters& filters) {
  edges(approximation, detail, input, n, filters, plan_level(n, filters.L, filters.flag));
}

bool adj_inv_wavelet_one_level_edges_of_rows(double* const* approximation, double* const* detail,
                                              const double* const* input, std::int64_t count,
                                              int n, const TransposedSynthesisFilters& filters) {
  const Plan p = plan_level(n, filters.L, filters.flag);
  if (p.form != Form::kScatter) return false;
  scatter_edges_of_rows(approximation, detail, input, count, n, filters.h0, filters.h1, filters.L,
                        filters.flag, p);
  return true;
}

void adj_inv_wavelet_one_level_interior_for_target(simd::Target target, double* approximation,
                                                   double* detail, const double* input, int n,
                                                   const TransposedSynthesisFilters& filters,
                                                   std::int64_t begin, std::int64_t end) {
  interior(target, approximation, detail, input, n, filters, begin, end);
}

void adj_inv_wavelet_one_level_split_for_target(simd::Target target, double* approximation,
                                                double* detail, const double* input, int n,
                                                const TransposedSynthesisFilters& filters) {
  const Plan p = plan_level(n, filters.L, filters.flag);
  interior(target, approximation, detail, input, n, filters, p.lo, p.hi);
  edges(approximation, detail, input, n, filters, p);
}

}  // namespace waveletops
