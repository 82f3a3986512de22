// dyxshrink's argument rules, in the order of its checks.
#pragma once

#include <cstdint>

#include "call_description.h"

namespace waveletops {

// dyxshrink takes the coefficients, the thresholds and J (a scalar) and gives
// one output; its step form also takes g, s, x0 and beta and gives up to two.
inline constexpr CallShape kDyxshrinkShape{3, 1, 1u << 2};
inline constexpr CallShape kDyxshrinkStepShape{7, 2, 1u << 2};

// The shape of a call with nrhs inputs.
constexpr CallShape dyxshrink_shape(int nrhs) {
  return nrhs == kDyxshrinkStepShape.inputs ? kDyxshrinkStepShape : kDyxshrinkShape;
}

// What a call that passed every check shrinks: a rows × columns array of
// coefficients (complex ones too; their imaginary part is the gateway's to
// read), in dyx's layout when it is a column, else dyx2's, over J levels;
// thresholds[j − 1] for level j, a scalar threshold repeated on every level.
struct DyxshrinkCall {
  const double* c;
  std::int64_t rows;
  std::int64_t columns;
  int J;
  bool one_d;
  bool is_complex;
  double thresholds[31];
  // The step form: shrink c − s·g, and extrapolate from x0 by beta (real
  // arrays of c's size, s and beta finite).
  bool step = false;
  const double* g = nullptr;
  double s = 0;
  const double* x0 = nullptr;
  double beta = 0;
};

Ruling<DyxshrinkCall> dyxshrink_rules(const CallDescription& call);

}  // namespace waveletops
