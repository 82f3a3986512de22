#include "soft_threshold.h"

#include <cmath>
#include <cstring>

#include "kernels/simd/loop_hints.h"

namespace waveletops {

namespace {

using std::int64_t;

// One value, the formula of the header: c less c clipped to [−t, t]. The
// clip is a minimum and a maximum, which every target vectorises without a
// branch (a select between three results does not vectorise); the plain
// loop calls it too. A NaN passes both comparisons unchanged, and c − NaN
// is NaN.
inline double shrink_one(double c, double t) {
  const double below = c > t ? t : c;
  const double clipped = below < -t ? -t : below;
  return c - clipped;
}

// The scale of a complex value of magnitude a: 1 − t / max(a, t), which is
// 1 − t / a above t (1 for an infinite magnitude) and 0 up to t; a NaN
// magnitude gives 0, and the NaN part stays NaN. t > 0 here: a zero
// threshold copies.
inline double complex_scale(double a, double t) {
  const double larger = a > t ? a : t;
  return 1.0 - t / larger;
}

TOOLBOX_INLINE_BODY void shrink_body(double* TOOLBOX_RESTRICT out,
                                     const double* TOOLBOX_RESTRICT in, int64_t n, double t) {
  for (int64_t i = 0; i < n; ++i) out[i] = shrink_one(in[i], t);
}

// hypot has no vector form; the magnitudes are taken first by the C library's
// routine, the same one the plain loop calls, and the scaling vectorised.
TOOLBOX_INLINE_BODY void scale_body(double* TOOLBOX_RESTRICT out_re, double* TOOLBOX_RESTRICT out_im,
                                    const double* TOOLBOX_RESTRICT re,
                                    const double* TOOLBOX_RESTRICT im,
                                    const double* TOOLBOX_RESTRICT magnitude, int64_t n, double t) {
  for (int64_t i = 0; i < n; ++i) {
    const double s = complex_scale(magnitude[i], t);
    out_re[i] = re[i] * s;
    out_im[i] = im[i] * s;
  }
}

// The gradient step a = c − s·g, then (shrinking) x = a less a clipped, and
// the extrapolation z = x + β·(x − previous): the plain loops call these too.
inline double step_one(double c, double g, double s) { return c - s * g; }
inline double extrapolate_one(double x, double previous, double beta) {
  return x + beta * (x - previous);
}

template <bool kShrink>
TOOLBOX_INLINE_BODY void step_body(double* TOOLBOX_RESTRICT out, double* TOOLBOX_RESTRICT next,
                                   const double* TOOLBOX_RESTRICT c,
                                   const double* TOOLBOX_RESTRICT g,
                                   const double* TOOLBOX_RESTRICT previous, int64_t n, double s,
                                   double beta, double t) {
  for (int64_t i = 0; i < n; ++i) {
    const double a = step_one(c[i], g[i], s);
    const double x = kShrink ? shrink_one(a, t) : a;
    out[i] = x;
    next[i] = extrapolate_one(x, previous[i], beta);
  }
}

TOOLBOX_INLINE_BODY void shrink_step_body(double* out, double* next, const double* c,
                                          const double* g, const double* previous, int64_t n,
                                          double s, double beta, double t) {
  step_body<true>(out, next, c, g, previous, n, s, beta, t);
}

TOOLBOX_INLINE_BODY void plain_step_body(double* out, double* next, const double* c,
                                         const double* g, const double* previous, int64_t n,
                                         double s, double beta) {
  step_body<false>(out, next, c, g, previous, n, s, beta, 0.0);
}

TOOLBOX_PER_TARGET(shrink_step_run, shrink_step_body,
                   (double* out, double* next, const double* c, const double* g,
                    const double* previous, int64_t n, double s, double beta, double t),
                   (out, next, c, g, previous, n, s, beta, t))
TOOLBOX_PER_TARGET(plain_step_run, plain_step_body,
                   (double* out, double* next, const double* c, const double* g,
                    const double* previous, int64_t n, double s, double beta),
                   (out, next, c, g, previous, n, s, beta))
TOOLBOX_PER_TARGET(shrink_run, shrink_body,
                   (double* out, const double* in, int64_t n, double t), (out, in, n, t))
TOOLBOX_PER_TARGET(scale_run, scale_body,
                   (double* out_re, double* out_im, const double* re, const double* im,
                    const double* magnitude, int64_t n, double t),
                   (out_re, out_im, re, im, magnitude, n, t))

// The loops are bound by memory, and GCC builds the AVX-512 wrapper's two
// selects as compares into mask registers and masked blends, which run well
// behind AVX2's vector minimum and maximum: a processor with AVX-512 runs the
// AVX2 wrapper (the results are the same on every target).
simd::Target wrapper_target(simd::Target target) {
  return target == simd::Target::kAvx512 ? simd::Target::kAvx2 : target;
}

// Magnitudes go through a block on the stack, so that a run of any length
// needs no work memory.
constexpr int64_t kBlock = 512;

}  // namespace

void soft_threshold(double* out, const double* in, int64_t n, double t) {
  for (int64_t i = 0; i < n; ++i) out[i] = shrink_one(in[i], t);
}

void soft_threshold_for_target(simd::Target target, double* out, const double* in, int64_t n,
                               double t) {
  shrink_run_for(wrapper_target(target))(out, in, n, t);
}

void soft_threshold_complex(double* out_re, double* out_im, const double* re, const double* im,
                            int64_t n, double t) {
  if (t == 0.0) {
    for (int64_t i = 0; i < n; ++i) {
      out_re[i] = re[i];
      out_im[i] = im[i];
    }
    return;
  }
  for (int64_t i = 0; i < n; ++i) {
    const double s = complex_scale(std::hypot(re[i], im[i]), t);
    out_re[i] = re[i] * s;
    out_im[i] = im[i] * s;
  }
}

void soft_threshold_complex_for_target(simd::Target target, double* out_re, double* out_im,
                                       const double* re, const double* im, int64_t n, double t) {
  if (t == 0.0) {
    std::memcpy(out_re, re, static_cast<std::size_t>(n) * sizeof(double));
    std::memcpy(out_im, im, static_cast<std::size_t>(n) * sizeof(double));
    return;
  }
  const auto scale = scale_run_for(wrapper_target(target));
  double magnitude[kBlock];
  for (int64_t start = 0; start < n; start += kBlock) {
    const int64_t count = n - start < kBlock ? n - start : kBlock;
    for (int64_t i = 0; i < count; ++i) magnitude[i] = std::hypot(re[start + i], im[start + i]);
    scale(out_re + start, out_im + start, re + start, im + start, magnitude, count, t);
  }
}

void soft_threshold_step(double* out, double* next, const double* c, const double* g,
                         const double* previous, int64_t n, double s, double beta, double t) {
  for (int64_t i = 0; i < n; ++i) {
    out[i] = shrink_one(step_one(c[i], g[i], s), t);
    next[i] = extrapolate_one(out[i], previous[i], beta);
  }
}

void soft_threshold_step_for_target(simd::Target target, double* out, double* next,
                                    const double* c, const double* g, const double* previous,
                                    int64_t n, double s, double beta, double t) {
  shrink_step_run_for(wrapper_target(target))(out, next, c, g, previous, n, s, beta, t);
}

void gradient_step(double* out, double* next, const double* c, const double* g,
                   const double* previous, int64_t n, double s, double beta) {
  for (int64_t i = 0; i < n; ++i) {
    out[i] = step_one(c[i], g[i], s);
    next[i] = extrapolate_one(out[i], previous[i], beta);
  }
}

void gradient_step_for_target(simd::Target target, double* out, double* next, const double* c,
                              const double* g, const double* previous, int64_t n, double s,
                              double beta) {
  plain_step_run_for(wrapper_target(target))(out, next, c, g, previous, n, s, beta);
}

}  // namespace waveletops
