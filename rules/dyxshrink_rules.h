// dyxshrink's argument rules, in the order of its checks.
#pragma once

#include <cstdint>

#include "call_description.h"

namespace waveletops {

// dyxshrink takes the coefficients, the thresholds and J (a scalar) and gives
// one output.
inline constexpr CallShape kDyxshrinkShape{3, 1, 1u << 2};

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
};

Ruling<DyxshrinkCall> dyxshrink_rules(const CallDescription& call);

}  // namespace waveletops
