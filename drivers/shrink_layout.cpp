/*
 * Applies wavelet shrinkage to a column-major array of coefficients: detail coefficients are
 * soft-thresholded with the threshold of their level, and the coarsest approximation passes
 * through without one. One walk turns the layout into contiguous runs of a single level and hands
 * each run's offset and length to one of two callables, so the plain, step and complex forms
 * differ only in the kernels they plug in. The forms that take a target run the same walk over
 * disjoint ranges of rows or columns on several threads. Thresholds are read from the layout,
 * which the threads share and do not write.
 */
#include "shrink_layout.h"

#include <algorithm>
#include <cstring>

#include "kernels/parallel/thread_rule.h"
#include "kernels/shrink/soft_threshold.h"

namespace waveletops {

namespace {

using std::int64_t;

// Calls run(begin, end, level) for the runs of rows of [row_begin, row_end)
// in a column of level column_level, each run of one level (J + 1: copied).
template <class Run>
void for_each_run(const ShrinkLayout& layout, int column_level, int64_t row_begin, int64_t row_end,
                  Run run) {
  const int J = layout.levels;
  const int64_t M = layout.rows;
  // Row runs of dyx's layout, coarsest first: [0, M / 2^J) then each detail level.
  for (int j = J + 1; j >= 1; --j) {
    // The runs tile [0, M) without gaps, since each begins where the coarser one ends. With M = 8
    // and J = 2 they are [0, 2) for j = 3, [2, 4) for j = 2 and [4, 8) for j = 1. With J = 0 the
    // single run [0, M) has level 1, which is above J, so everything counts as approximation.
    const int64_t begin = j == J + 1 ? 0 : (M >> j);
    const int64_t end = j == J + 1 ? (M >> J) : (M >> (j - 1));
    // Clipping to the caller's rows lets a thread's range start or end inside a run; a run that
    // misses the range comes out with b ≥ e and is skipped.
    const int64_t b = std::max(begin, row_begin);
    const int64_t e = std::min(end, row_end);
    // The finer of the row's and the column's level wins: row level 3 in a column of level 1 gives
    // level 1, so only entries coarse in both directions stay approximation.
    if (b < e) run(b, e, std::min(j, column_level));
  }
}

int column_level(const ShrinkLayout& layout, int64_t column) {
  // Level J + 1 never lowers the minimum taken in for_each_run, so the rows alone decide the
  // level.
  if (layout.one_d) return layout.levels + 1;
  const int J = layout.levels;
  const int64_t N = layout.columns;
  if (column < (N >> J)) return J + 1;
  // The column is at least N >> J here, so the search stops at j = J at the latest. With N = 8 and
  // J = 2, column 5 gives 1, column 2 gives 2, and columns 0 and 1 have already returned 3.
  int j = 1;
  while (column < (N >> j)) ++j;
  return j;
}

// The rows [row_begin, row_end) of columns [column_begin, column_end), by
// runs: copy for the approximation, shrink(run's offset, count, t) otherwise.
template <class Copy, class Shrink>
void walk(const ShrinkLayout& layout, int64_t column_begin, int64_t column_end, int64_t row_begin,
          int64_t row_end, Copy copy, Shrink shrink) {
  for (int64_t c = column_begin; c < column_end; ++c) {
    // Offsets count from the start of the whole array: with 8 rows, the run [4, 8) of column 3 is
    // handed on as offset 28, count 4.
    const int64_t base = c * layout.rows;
    for_each_run(layout, column_level(layout, c), row_begin, row_end,
                 [&](int64_t b, int64_t e, int level) {
                   // This test must come before the threshold lookup: thresholds[0] belongs to the
                   // finest level and thresholds[J − 1] to the coarsest, and the approximation's
                   // level J + 1 has no entry.
                   if (level > layout.levels)
                     copy(base + b, e - b);
                   else
                     shrink(base + b, e - b, layout.thresholds[level - 1]);
                 });
  }
}

// Work shared by ranges of the column (one_d) or by columns, as many threads
// as the coefficients read and the results written call for
// (parallel::threads_for_values); the step form's other arrays are not
// counted.
template <class Copy, class Shrink>
void walk_shared(const ShrinkLayout& layout, const parallel::Workers& workers, Copy copy,
                 Shrink shrink) {
  const int64_t total = layout.rows * layout.columns;
  // Each coefficient counts twice, once read and once written.
  const parallel::Team team = workers.team(parallel::threads_for_values(workers, 2 * total));
  if (layout.one_d) {
    // The ranges cut the rows of column 0, so this branch relies on a one_d layout having a single
    // column.
    parallel::for_each_share(team, layout.rows, 8, [&](int64_t b, int64_t e, int) {
      walk(layout, 0, 1, b, e, copy, shrink);
    });
  } else {
    parallel::for_each_share(team, layout.columns, 1, [&](int64_t b, int64_t e, int) {
      walk(layout, b, e, 0, layout.rows, copy, shrink);
    });
  }
}

// memcpy requires that the two ranges do not overlap. The test also keeps a negative count from
// turning into a huge size_t.
void copy_doubles(double* out, const double* in, int64_t count) {
  if (count > 0) std::memcpy(out, in, static_cast<std::size_t>(count) * sizeof(double));
}

}  // namespace

void shrink_layout(double* out, const double* in, const ShrinkLayout& layout) {
  walk(
      layout, 0, layout.columns, 0, layout.rows,
      [&](int64_t at, int64_t count) {
        for (int64_t i = 0; i < count; ++i) out[at + i] = in[at + i];
      },
      [&](int64_t at, int64_t count, double t) { soft_threshold(out + at, in + at, count, t); });
}

void shrink_layout_for_target(simd::Target target, double* out, const double* in,
                              const ShrinkLayout& layout, const parallel::Workers& workers) {
  walk_shared(
      layout, workers, [&](int64_t at, int64_t count) { copy_doubles(out + at, in + at, count); },
      [&](int64_t at, int64_t count, double t) {
        soft_threshold_for_target(target, out + at, in + at, count, t);
      });
}

// All five arrays are indexed by the same offset, so each must follow the same layout. The
// approximation is not merely copied here: it takes the gradient step with the same s and beta,
// just without a threshold.
void shrink_layout_step(double* out, const double* c, const ShrinkStep& step,
                        const ShrinkLayout& layout) {
  walk(
      layout, 0, layout.columns, 0, layout.rows,
      [&](int64_t at, int64_t count) {
        gradient_step(out + at, step.next + at, c + at, step.g + at, step.previous + at, count,
                      step.s, step.beta);
      },
      [&](int64_t at, int64_t count, double t) {
        soft_threshold_step(out + at, step.next + at, c + at, step.g + at, step.previous + at,
                            count, step.s, step.beta, t);
      });
}

// A thread passes its kernels only the offsets of its own rows or columns, so no two threads are
// handed the same entries of any array.
void shrink_layout_step_for_target(simd::Target target, double* out, const double* c,
                                   const ShrinkStep& step, const ShrinkLayout& layout,
                                   const parallel::Workers& workers) {
  walk_shared(
      layout, workers,
      [&](int64_t at, int64_t count) {
        gradient_step_for_target(target, out + at, step.next + at, c + at, step.g + at,
                                 step.previous + at, count, step.s, step.beta);
      },
      [&](int64_t at, int64_t count, double t) {
        soft_threshold_step_for_target(target, out + at, step.next + at, c + at, step.g + at,
                                       step.previous + at, count, step.s, step.beta, t);
      });
}

void shrink_layout_complex(double* out_re, double* out_im, const double* re, const double* im,
                           const ShrinkLayout& layout) {
  walk(
      layout, 0, layout.columns, 0, layout.rows,
      [&](int64_t at, int64_t count) {
        for (int64_t i = 0; i < count; ++i) {
          out_re[at + i] = re[at + i];
          out_im[at + i] = im[at + i];
        }
      },
      [&](int64_t at, int64_t count, double t) {
        // Both parts go to one call because the modulus of a complex coefficient depends on both,
        // whereas the approximation's parts can be copied independently.
        soft_threshold_complex(out_re + at, out_im + at, re + at, im + at, count, t);
      });
}

void shrink_layout_complex_for_target(simd::Target target, double* out_re, double* out_im,
                                      const double* re, const double* im,
                                      const ShrinkLayout& layout,
                                      const parallel::Workers& workers) {
  walk_shared(
      layout, workers,
      [&](int64_t at, int64_t count) {
        copy_doubles(out_re + at, re + at, count);
        copy_doubles(out_im + at, im + at, count);
      },
      [&](int64_t at, int64_t count, double t) {
        soft_threshold_complex_for_target(target, out_re + at, out_im + at, re + at, im + at,
                                          count, t);
      });
}

}  // namespace waveletops
