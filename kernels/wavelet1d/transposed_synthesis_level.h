// The transpose of one synthesis level (inv_wavelet_one_level): from n
// samples, the n/2 approximation and n/2 detail coefficients whose synthesis
// they are the transpose of, laid out like an analysis level's output.
#pragma once

#include <cstdint>

#include "kernels/simd/simd_dispatch.h"

namespace waveletops {

// output = Sᵀ·input for the n×n matrix S of inv_wavelet_one_level with the
// same filters and flag: output[q] gathers h0[m]·input[t] over every sample t
// and tap m through which the synthesis sends a[q] to t (after the fold),
// output[n/2 + q] likewise h1 and d[q] (negated where the half-point fold
// negates the details). n even and at least 2; output and input must not
// overlap.
//
// The literal form: under flag 1 adjmod_inverse_wavelet_one_level; under
// flags 0 and 2 every synthesis term scattered back, samples in increasing
// order and each sample's taps in increasing order of their position, every
// term added to its coefficient's running sum from 0.0. The fast forms below
// match it bit for bit.
void adj_inv_wavelet_one_level(double* output, const double* input, int n, const double* h0,
                               const double* h1, int L, int flag);

// The filters as the fast forms take them: the synthesis filters and the
// same taps in reverse order (the interior is an analysis by the reversed
// filters), L doubles each.
struct TransposedSynthesisFilters {
  const double* h0;
  const double* h1;
  const double* h0_reversed;
  const double* h1_reversed;
  int L;
  int flag;
};

// The fast form, approximation and detail coefficients into two arrays of
// n/2 doubles each, neither overlapping the input. Its loop is built for the
// given target (the fallback when this processor lacks it).
void adj_inv_wavelet_one_level_split_for_target(simd::Target target, double* approximation,
                                                double* detail, const double* input, int n,
                                                const TransposedSynthesisFilters& filters);

// The split form in parts, for callers that share a level among threads:
// coefficients begin … end − 1 of both halves are its interior, each a plain
// correlation of a window of samples inside the signal; the edges are every
// other coefficient (few, near the ends).
struct CoefficientRange {
  std::int64_t begin;
  std::int64_t end;
};
CoefficientRange adj_inv_wavelet_one_level_interior(int n, int L, int flag);
// The samples the edges read: [0, begin) and [end, n) (end ≥ begin), for
// callers that gather only those.
CoefficientRange adj_inv_wavelet_one_level_edge_samples(int n, int L, int flag);
void adj_inv_wavelet_one_level_edges(double* approximation, double* detail, const double* input,
                                     int n, const TransposedSynthesisFilters& filters);
// The edges of count signals at once, where they are a scatter (returns
// false, writing nothing, for the closed-form rows of flag 1): sample t of
// signal k at input[t][k], its approximation coefficient q into
// approximation[q][k] and detail q into detail[q][k], each signal's edges
// bit for bit those of adj_inv_wavelet_one_level_edges. Only the samples
// outside adj_inv_wavelet_one_level_edge_samples's range are read and only
// the coefficients outside the interior written, so only those entries of
// the three tables need be set.
bool adj_inv_wavelet_one_level_edges_of_rows(double* const* approximation, double* const* detail,
                                              const double* const* input, std::int64_t count,
                                              int n, const TransposedSynthesisFilters& filters);
// Interior coefficients begin … end − 1 (inside the interior range).
void adj_inv_wavelet_one_level_interior_for_target(simd::Target target, double* approximation,
                                                   double* detail, const double* input, int n,
                                                   const TransposedSynthesisFilters& filters,
                                                   std::int64_t begin, std::int64_t end);

}  // namespace waveletops
