// Soft-thresholding of runs of coefficients: each value moves toward zero by
// t, and a value within t of zero becomes zero.
//
// Real values: z = c − t for c > t, c + t for c < −t, and +0 otherwise
// (sign(c) · max(|c| − t, 0) up to the sign of a zero), NaN for a NaN.
// Complex values shrink in magnitude and keep their phase: with
// a = hypot(re, im), z = c · (1 − t / a) for a > t and 0 · c otherwise (the
// parts' zeros keep their signs; a NaN part stays NaN); t = 0 copies. t is
// finite and non-negative.
//
// Two forms: the literal loop (the oracle) and the fast one, vectorised and
// built for every target; both compute each value with the same operations,
// so they agree bit for bit.
#pragma once

#include <cstdint>

#include "kernels/simd/simd_dispatch.h"

namespace waveletops {

void soft_threshold(double* out, const double* in, std::int64_t n, double t);
void soft_threshold_for_target(simd::Target target, double* out, const double* in,
                               std::int64_t n, double t);

void soft_threshold_complex(double* out_re, double* out_im, const double* re, const double* im,
                            std::int64_t n, double t);
void soft_threshold_complex_for_target(simd::Target target, double* out_re, double* out_im,
                                       const double* re, const double* im, std::int64_t n,
                                       double t);

// One step of a proximal-gradient method in the same pass: the gradient
// step a = c − s·g, out = a soft-thresholded by t (gradient_step: a as it is,
// for coefficients that are not shrunk), and the extrapolation
// next = out + β·(out − previous). Real values; both forms compute each value
// with the same operations.
void soft_threshold_step(double* out, double* next, const double* c, const double* g,
                         const double* previous, std::int64_t n, double s, double beta, double t);
void soft_threshold_step_for_target(simd::Target target, double* out, double* next,
                                    const double* c, const double* g, const double* previous,
                                    std::int64_t n, double s, double beta, double t);
void gradient_step(double* out, double* next, const double* c, const double* g,
                   const double* previous, std::int64_t n, double s, double beta);
void gradient_step_for_target(simd::Target target, double* out, double* next, const double* c,
                              const double* g, const double* previous, std::int64_t n, double s,
                              double beta);

}  // namespace waveletops
