#include "soft_threshold.h"

#include <cmath>

#include "../simd/loop_hints.h"

namespace {

using std::int64_t;

// One value, the formula of the header. Written with selects rather than
// branches so that the fast loop vectorises; the plain loop calls it too.
inline double shrink_one(double c, double t) {
  const double up = c - t;
  const double down = c + t;
  const double zero = c * 0.0;
  return c > t ? up : (c < -t ? down : zero);
}

// The scale of a complex value of magnitude a: 1 − t / a above t (1 for an
// infinite magnitude), else 0; a NaN magnitude gives NaN, so the value stays NaN.
inline double complex_scale(double a, double t) {
  const double kept = 1.0 - t / a;
  return a > t ? kept : (a <= t ? 0.0 : a);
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

TOOLBOX_PER_TARGET(shrink_run, shrink_body,
                   (double* out, const double* in, int64_t n, double t), (out, in, n, t))
TOOLBOX_PER_TARGET(scale_run, scale_body,
                   (double* out_re, double* out_im, const double* re, const double* im,
                    const double* magnitude, int64_t n, double t),
                   (out_re, out_im, re, im, magnitude, n, t))

// Magnitudes go through a block on the stack, so that a run of any length
// needs no work memory.
constexpr int64_t kBlock = 512;

}  // namespace

void soft_threshold(double* out, const double* in, int64_t n, double t) {
  for (int64_t i = 0; i < n; ++i) out[i] = shrink_one(in[i], t);
}

void soft_threshold_for_target(simd::Target target, double* out, const double* in, int64_t n,
                               double t) {
  shrink_run_for(target)(out, in, n, t);
}

void soft_threshold_complex(double* out_re, double* out_im, const double* re, const double* im,
                            int64_t n, double t) {
  for (int64_t i = 0; i < n; ++i) {
    const double s = complex_scale(std::hypot(re[i], im[i]), t);
    out_re[i] = re[i] * s;
    out_im[i] = im[i] * s;
  }
}

void soft_threshold_complex_for_target(simd::Target target, double* out_re, double* out_im,
                                       const double* re, const double* im, int64_t n, double t) {
  const auto scale = scale_run_for(target);
  double magnitude[kBlock];
  for (int64_t start = 0; start < n; start += kBlock) {
    const int64_t count = n - start < kBlock ? n - start : kBlock;
    for (int64_t i = 0; i < count; ++i) magnitude[i] = std::hypot(re[start + i], im[start + i]);
    scale(out_re + start, out_im + start, re + start, im + start, magnitude, count, t);
  }
}
