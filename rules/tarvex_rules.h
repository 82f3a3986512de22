// tarvex's argument rules, in the order of its checks.
#pragma once

#include "call_description.h"

namespace waveletops {

// tarvex takes one matrix and gives one output.
inline constexpr CallShape kTarvexShape{1, 1, 0};

// What a call that passed every check transforms: c columns of n rows. The
// result is n × c, or, for an input of more than two dimensions, an array of
// the input's own dimensions (keep_input_dimensions).
struct TarvexCall {
  const double* X;
  int n;
  int c;
  bool keep_input_dimensions;
};

Ruling<TarvexCall> tarvex_rules(const CallDescription& call);

}  // namespace waveletops
