// dyxshrink's walk over the coefficient layouts of dyx and dyx2: the level-J
// approximation copied as it is, every detail coefficient of level j
// soft-thresholded by thresholds[j − 1] (kernels/shrink/soft_threshold.h).
//
// A column (columns == 1, one_d) is dyx's layout: [a_J | d_J | … | d_1]; an
// image is dyx2's, where element (r, c) belongs to the finer of the levels its
// row and its column lie in, each counted as in 1-D (level J + 1 standing for
// the approximation rows and columns).
// Each column of the image is thus a few runs of rows with one threshold each.
#pragma once

#include <cstdint>

#include "kernels/parallel/workers.h"
#include "kernels/simd/simd_dispatch.h"

namespace waveletops {

struct ShrinkLayout {
  std::int64_t rows = 0;
  std::int64_t columns = 0;
  int levels = 0;             // J
  bool one_d = false;         // dyx's layout on a column
  const double* thresholds;  // J values, level 1 (the finest) first
};

// Real coefficients, the literal loops and the fast form (its work shared
// among the workers by ranges of the column or by columns of the image).
void shrink_layout(double* out, const double* in, const ShrinkLayout& layout);
void shrink_layout_for_target(simd::Target target, double* out, const double* in,
                              const ShrinkLayout& layout, const parallel::Workers& workers = {});

// The fused step of a proximal-gradient method over the layout: out =
// shrink(c − s·g) (the approximation c − s·g as it is) and next =
// out + β·(out − previous), in one pass; real arrays of the layout's size.
struct ShrinkStep {
  const double* g = nullptr;
  double s = 0;
  const double* previous = nullptr;
  double beta = 0;
  double* next = nullptr;
};
void shrink_layout_step(double* out, const double* c, const ShrinkStep& step,
                        const ShrinkLayout& layout);
void shrink_layout_step_for_target(simd::Target target, double* out, const double* c,
                                   const ShrinkStep& step, const ShrinkLayout& layout,
                                   const parallel::Workers& workers = {});

// Complex coefficients held as separate real and imaginary parts.
void shrink_layout_complex(double* out_re, double* out_im, const double* re, const double* im,
                           const ShrinkLayout& layout);
void shrink_layout_complex_for_target(simd::Target target, double* out_re, double* out_im,
                                      const double* re, const double* im,
                                      const ShrinkLayout& layout,
                                      const parallel::Workers& workers = {});

}  // namespace waveletops
